/*
 * Builds the favourite-games dialog from two sorted lists, each allowing several names to be
 * selected at once. The constructor reads the stored favourites from the config and keeps only
 * those whose name still resolves to a game id, each once. Every other game of the catalogue and
 * of the custom games goes in the left list. Names change sides through move(), which the arrow
 * buttons, double clicks and the add, remove and removeAll commands all call, or by a drag that
 * DropFromTwin lets through only from the other list. accept() writes the right-hand names back
 * and closes only if that write succeeds.
 */
#include "shell/FavouritesDialog.h"

#include "platform/qt/QtText.h"
#include "stats/Players.h"
#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "ui/AppContext.h"
#include "storage/Favourites.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace kst {

namespace {

constexpr int ListWidth = 220;
constexpr int ListHeight = 300;

// Both lists are made alike; sorting is on, so a name lands in alphabetical place whatever order
// it is added or moved in.
QListWidget* gameList(const char* name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSortingEnabled(true);
    // Names are dragged from one list into the other, never within one.
    list->setDragDropMode(QAbstractItemView::DragDrop);
    list->setDefaultDropAction(Qt::MoveAction);
    list->setMinimumSize(ListWidth, ListHeight);
    return list;
}

// Item texts top to bottom, which with sorting on is alphabetical order.
QStringList namesOf(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// A list that takes names dropped from its twin only.
class DropFromTwin : public QObject
{
public:
    // Parented to the list, so it is deleted with it; the filter sits on the viewport because that
    // is the widget that receives an item view's drag events.
    DropFromTwin(QListWidget* list, QListWidget* twin) : QObject(list), m_list(list), m_twin(twin)
    {
        list->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Enter, move and drop are all refused for any other source, including the list itself and
        // drags from other programs, so a name cannot be reordered or duplicated within one list;
        // returning true keeps the view from seeing the event.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->source() != m_twin) {
                drag->ignore();
                return true;
            }
        }
        return false;
    }

private:
    QListWidget* m_list;
    QListWidget* m_twin;
};

} // namespace

FavouritesDialog::FavouritesDialog(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("favouritesDialog"));
    setWindowTitle(QStringLiteral("Favorite games"));
    m_allList = gameList("allList", this);
    m_selectedList = gameList("selectedList", this);
    new DropFromTwin(m_allList, m_selectedList);
    new DropFromTwin(m_selectedList, m_allList);
    auto* allLabel = new QLabel(QStringLiteral("&Games list:"), this);
    allLabel->setBuddy(m_allList);
    auto* selectedLabel = new QLabel(QStringLiteral("&Favorite games:"), this);
    selectedLabel->setBuddy(m_selectedList);

    // The favourites that still name a game, each once and as the game is named; the others are
    // left out, and leave CFG.DAT at the next OK.
    std::set<int> favouriteIds;
    for (const std::string& stored : readFavourites(context.config)) {
        // Only a non-negative id counts as a game; insert's second is false for a repeat, so a
        // name stored twice is listed once, spelled as the catalogue names it.
        const int id = context.catalogue.gameIdByName(stored);
        if (id >= 0 && favouriteIds.insert(id).second)
            m_selectedList->addItem(fromProgramText(context.catalogue.gameName(id)));
    }
    // Games already on the right are skipped, so no name starts in both lists.
    for (const std::string& name : allGameNames(context.catalogue, context.customGamesPath)) {
        const int id = context.catalogue.gameIdByName(name);
        if (!favouriteIds.count(id))
            m_allList->addItem(fromProgramText(name));
    }
    connect(m_allList, &QListWidget::itemDoubleClicked, this, [this] { add(); });
    connect(m_selectedList, &QListWidget::itemDoubleClicked, this, [this] { remove(); });

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    addDialogButton(this, moves, ">", "addButton", [this] { add(); });
    addDialogButton(this, moves, "<", "removeButton", [this] { remove(); });
    addDialogButton(this, moves, "<<", "removeAllButton", [this] { removeAll(); });
    moves->addStretch();

    auto* lists = new QGridLayout;
    lists->addWidget(allLabel, 0, 0);
    lists->addWidget(selectedLabel, 0, 2);
    lists->addWidget(m_allList, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(m_selectedList, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    addDialogButton(this, buttons, "OK", "okButton", [this] { accept(); }, true);
    addDialogButton(this, buttons, "Cancel", "cancelButton", [this] { reject(); });
    addHelpButton(context, this, buttons, HelpTopic::FavouriteGames);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
}

QStringList FavouritesDialog::allGames() const { return namesOf(m_allList); }

QStringList FavouritesDialog::favourites() const { return namesOf(m_selectedList); }

// Moves the items themselves, not copies: takeItem detaches each from the source and addItem hands
// it to the target, which sorts it in. The moved names end up selected in the target, and nothing
// happens when nothing is selected.
void FavouritesDialog::move(QListWidget* from, QListWidget* to)
{
    const QList<QListWidgetItem*> chosen = from->selectedItems();
    if (chosen.isEmpty())
        return;
    to->clearSelection();
    for (QListWidgetItem* item : chosen) {
        from->takeItem(from->row(item));
        to->addItem(item);
        item->setSelected(true);
    }
    // Brings the first moved name into view at its sorted place.
    to->scrollToItem(chosen.front());
}

void FavouritesDialog::add() { move(m_allList, m_selectedList); }

void FavouritesDialog::remove() { move(m_selectedList, m_allList); }

// Selecting every favourite and then removing empties the right list in one move.
void FavouritesDialog::removeAll()
{
    m_selectedList->selectAll();
    remove();
}

// A name that cannot be converted to the program's text is written as an empty string rather than
// left out.
void FavouritesDialog::accept()
{
    std::vector<std::string> names;
    for (const QString& name : favourites())
        names.push_back(toProgramText(name).value_or(std::string()));
    // On a failed write the dialog stays open with the lists unchanged, so the player can try OK
    // again or cancel.
    if (!writeFavourites(m_context.config, names)) {
        m_context.files.messages().information("Cannot write file: " + m_context.config.path());
        return;
    }
    QDialog::accept();
}

} // namespace kst
