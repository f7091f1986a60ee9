/*
 * Lets the user choose, add, rename and delete players, with a small dialog for typing a name. The
 * list is rebuilt from the players object after each change, and the Select, Edit and Delete
 * buttons follow whether a row is selected. Choosing a player other than the one current on
 * opening ends the game under way and resets the session counters. Whichever way the dialog
 * closes, done makes sure the players object is saved exactly once.
 */
#include "stats/ui/PlayersDialog.h"

#include "platform/qt/QtText.h"
#include "storage/StringTable.h"
#include "storage/TextUtils.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kst {

namespace {

// Indices into the language string table, read through languageString.
constexpr int AddPlayerCaption = 1803;
constexpr int EditPlayerCaption = 1804;
constexpr int SelectAPlayer = 1806;

} // namespace

PlayerNameDialog::PlayerNameDialog(const QString& caption, const QString& name, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("playerNameDialog"));
    setWindowTitle(caption);
    auto* group = new QGroupBox(QStringLiteral("&Player name: "), this);
    m_name = new QLineEdit(name, group);
    m_name->setObjectName(QStringLiteral("nameEdit"));
    m_name->setMaxLength(PlayerNameWidth);
    // Leaves room for two average characters beyond the longest name the edit accepts.
    m_name->setMinimumWidth(m_name->fontMetrics().averageCharWidth() * (PlayerNameWidth + 2));
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(m_name);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

QString PlayerNameDialog::name() const { return m_name->text(); }

PlayersDialog::PlayersDialog(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_players(context.config, context.store)
{
    setObjectName(QStringLiteral("playersDialog"));
    setWindowTitle(QStringLiteral("Players"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("playersList"));
    auto* label = new QLabel(QStringLiteral("&Select a player:"), this);
    label->setBuddy(m_list);

    const auto button = [this](const char* caption, const char* name, void (PlayersDialog::*run)()) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QLatin1String(name));
        // No button becomes default on focus, so Enter keeps triggering Select.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    m_select = button("Select", "selectButton", &PlayersDialog::selectPlayer);
    m_select->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* add = button(" &New", "newButton", &PlayersDialog::addPlayer);
    m_edit = button("&Edit", "editButton", &PlayersDialog::editPlayer);
    m_delete = button("&Delete", "deleteButton", &PlayersDialog::deletePlayer);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &PlayersDialog::selectionChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &PlayersDialog::selectPlayer);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {m_select, cancel, add, m_edit, m_delete})
        side->addWidget(b);
    side->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(label);
    left->addWidget(m_list);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(side);
    fill(m_players.openingPlayer());
}

// The entry equal to selected becomes current; with no match, none does.
void PlayersDialog::fill(const std::string& selected)
{
    m_list->clear();
    for (const std::string& name : m_players.names()) {
        m_list->addItem(fromProgramText(name));
        if (name == selected)
            m_list->setCurrentRow(m_list->count() - 1);
    }
    // Called directly so the buttons follow the final selection once the list is refilled.
    selectionChanged();
}

void PlayersDialog::selectionChanged()
{
    const bool any = !m_list->selectedItems().isEmpty();
    for (QPushButton* b : {m_select, m_edit, m_delete})
        b->setEnabled(any);
}

std::string PlayersDialog::selectedName() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return {};
    // An empty result, from no selection or from text that cannot be converted, is treated by
    // callers as no selection.
    return toProgramText(selected.front()->text()).value_or(std::string());
}

void PlayersDialog::askName(const QString& caption, const QString& start,
                            const std::function<std::string(const std::string&)>& change)
{
    QString typed = start;
    // Reopens the name dialog with the last typed text after each refusal, until change accepts
    // the name by returning an empty refusal or the user cancels. Text that cannot be converted is
    // refused without calling change.
    for (;;) {
        PlayerNameDialog dialog(caption, typed, this);
        if (runNameDialog(dialog) != QDialog::Accepted)
            return;
        typed = dialog.name();
        const std::optional<std::string> name = toProgramText(typed);
        const std::string refusal =
            name ? change(*name) : std::string("The name holds characters that cannot be stored.");
        if (refusal.empty())
            return;
        m_context.files.messages().information(refusal);
    }
}

void PlayersDialog::addPlayer()
{
    askName(fromProgramText(languageString(Language, AddPlayerCaption)), {}, [this](const std::string& name) {
        std::string refusal = m_players.add(name);
        if (refusal.empty())
            fill(selectedName());
        return refusal;
    });
}

void PlayersDialog::editPlayer()
{
    const std::string old = selectedName();
    if (old.empty()) {
        m_context.files.messages().information(languageString(Language, SelectAPlayer));
        return;
    }
    askName(fromProgramText(languageString(Language, EditPlayerCaption)), fromProgramText(old),
            [this, old](const std::string& name) {
                std::string refusal = m_players.rename(old, name, m_context.files);
                // The renamed entry is selected by the typed name with trailing spaces removed.
                if (refusal.empty())
                    fill(trimRight(name));
                return refusal;
            });
}

void PlayersDialog::deletePlayer()
{
    const std::string name = selectedName();
    // A refusal from removalProblem is shown, and nothing is deleted or asked.
    if (const std::string refusal = m_players.removalProblem(name, m_context.store); !refusal.empty()) {
        m_context.files.messages().information(refusal);
        return;
    }
    if (!m_context.files.messages().confirmOkCancel("Are you sure you want to delete the selected player?\r"
                                                    "Note: the statistics for this player will also be deleted."))
        return;
    m_players.remove(name, m_context.store, m_context.files);
    // After removal the first remaining player is selected, or none when the list is empty.
    fill(m_players.names().empty() ? std::string() : m_players.names().front());
}

void PlayersDialog::selectPlayer()
{
    const std::string name = selectedName();
    if (name.empty()) {
        m_context.files.messages().information(languageString(Language, SelectAPlayer));
        return;
    }
    // Choosing the player already current on opening skips the confirmation and leaves the game
    // running.
    if (name != m_players.openingPlayer()) {
        if (!m_context.session.confirmQuit("Start a new game for player " + name + "?"))
            return;
        // The game under way is recorded for the player who played it.
        m_context.store.setText(Fld::UserDefault, m_players.openingPlayer());
        // Order matters: the player is set back before the game ends, and the session counters are
        // reset only after the game has been recorded.
        m_context.session.endGame();
        m_context.store.resetSessionCounters();
        m_playerChanged = true;
    }
    // m_saved stops done from saving again with the opening player.
    m_players.save(name, m_context.config, m_context.store);
    m_saved = true;
    accept();
}

void PlayersDialog::done(int result)
{
    // Closed any other way, the list is still saved, with the player current on opening.
    if (!m_saved) {
        m_players.save(m_players.openingPlayer(), m_context.config, m_context.store);
        m_saved = true;
    }
    QDialog::done(result);
}

void PlayersDialog::keyPressEvent(QKeyEvent* event)
{
    // Insert and Delete act only while the list has focus; every other key, Escape included, goes
    // to the base class.
    if (m_list->hasFocus() && event->key() == Qt::Key_Insert)
        addPlayer();
    else if (m_list->hasFocus() && event->key() == Qt::Key_Delete)
        deletePlayer();
    else
        QDialog::keyPressEvent(event);
}

} // namespace kst
