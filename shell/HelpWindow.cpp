#include "shell/HelpWindow.h"

#include "platform/ResourceLibrary.h"
#include "platform/qt/QtGraphics.h"
#include "platform/qt/QtScreenPictures.h"
#include "platform/qt/QtText.h"
#include "storage/FileLookup.h"
#include "storage/TextUtils.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kst {

namespace {

// Each list item stores its game id, or ProgramRow for the first row, under this role.
constexpr int GameIdRole = Qt::UserRole;
// The row of the list that stands for the page about the program.
constexpr int ProgramRow = -1;
constexpr const char* ProgramPage = "program.html";
constexpr const char* IndexPage = "index.html";

// The id is padded to four digits: game 7 gives "games/0007.html".
QString gamePage(int gameId)
{
    return QStringLiteral("games/") + QString::fromStdString(zeroPadded(gameId, 4)) + QStringLiteral(".html");
}

// The icon is taken from the parent's style, so the parent must be non-null.
QToolButton* toolButton(const QString& text, const char* name, QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

HelpPageView::HelpPageView(ResourceLibrary& resources, QWidget* parent) : QTextBrowser(parent), m_resources(resources)
{
}

// An image named "preview:12" has the path "12", which asks the library for the picture "GAME12",
// scaled to the view's device pixel ratio. A null picture gives an empty QVariant, so the page
// shows no image. Any other resource is loaded by QTextBrowser from the search paths.
QVariant HelpPageView::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource && name.scheme() == QLatin1String("preview")) {
        const QString id = name.path();
        const QPixmap picture = screenPicture(m_resources, "GAME" + id.toStdString(), devicePixelRatioF());
        return picture.isNull() ? QVariant() : QVariant(picture.toImage());
    }
    return QTextBrowser::loadResource(type, name);
}

// m_helpDir is set in the initializer list because the view's search paths and every open() call
// depend on it.
HelpWindow::HelpWindow(const std::string& programDir, const GameCatalogue& catalogue, ResourceLibrary& resources,
                       QWidget* parent)
    : QDialog(parent), m_helpDir(fromPath(findFile(programDir, "help"))), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Kestrane 2000 Help"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    m_view = new HelpPageView(resources, this);
    m_view->setObjectName(QStringLiteral("pageText"));
    m_view->setOpenLinks(true);
    // Relative links and images inside pages resolve against the help folder.
    m_view->setSearchPaths({m_helpDir});

    auto* back = toolButton(QStringLiteral("Back"), "backButton", QStyle::SP_ArrowBack, this);
    auto* forward = toolButton(QStringLiteral("Forward"), "forwardButton", QStyle::SP_ArrowForward, this);
    auto* contents = toolButton(QStringLiteral("Contents"), "contentsButton", QStyle::SP_DirHomeIcon, this);
    auto* all = toolButton(QStringLiteral("All games"), "indexButton", QStyle::SP_FileDialogListView, this);
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // Both start disabled; the backwardAvailable and forwardAvailable signals enable them as the
    // view's history grows.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, m_view, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, m_view, &QTextBrowser::forward);
    connect(m_view, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(m_view, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    connect(contents, &QToolButton::clicked, this, &HelpWindow::showProgram);
    connect(all, &QToolButton::clicked, this, &HelpWindow::showIndex);
    connect(m_view, &QTextBrowser::sourceChanged, this, [this] {
        setWindowTitle(m_view->documentTitle() + QStringLiteral(" - Kestrane 2000 Help"));
    });

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchEdit"));
    m_search->setPlaceholderText(QStringLiteral("Find a game by name"));
    m_search->setClearButtonEnabled(true);
    // The filter lets eventFilter see the box's key presses before the box does.
    m_search->installEventFilter(this);
    // The action is added to the dialog, so the Find shortcut focuses the search box from anywhere
    // in the window.
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        m_search->setFocus();
        m_search->selectAll();
    });
    addAction(find);

    m_games = new QListWidget(this);
    m_games->setObjectName(QStringLiteral("gamesList"));
    auto* program = new QListWidgetItem(QStringLiteral("Playing Kestrane 2000"), m_games);
    // ProgramRow marks this row, which is not a game, so openChosenGame opens the program page for
    // it.
    program->setData(GameIdRole, ProgramRow);
    QFont bold = program->font();
    bold.setBold(true);
    program->setFont(bold);
    std::vector<const CatalogueGame*> games;
    for (const CatalogueGame& game : catalogue.games())
        games.push_back(&game);
    // Sorted by displayed name without regard to case, whatever order the catalogue holds.
    std::sort(games.begin(), games.end(), [](const CatalogueGame* a, const CatalogueGame* b) {
        return fromProgramText(a->name).compare(fromProgramText(b->name), Qt::CaseInsensitive) < 0;
    });
    for (const CatalogueGame* game : games) {
        auto* item = new QListWidgetItem(fromProgramText(game->name), m_games);
        item->setData(GameIdRole, game->gameId);
    }
    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::filterGames);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::openChosenGame);
    connect(m_games, &QListWidget::itemActivated, this, &HelpWindow::openChosenGame);
    connect(m_games, &QListWidget::itemClicked, this, &HelpWindow::openChosenGame);

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(m_search);
    sideLayout->addWidget(m_games);
    auto* split = new QSplitter(this);
    split->addWidget(side);
    split->addWidget(m_view);
    split->setStretchFactor(1, 1);
    // Starting widths; the stretch factor gives any extra width to the page view.
    split->setSizes({200, 560});

    auto* tools = new QHBoxLayout;
    for (QToolButton* button : {back, forward, contents, all})
        tools->addWidget(button);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(split, 1);
    resize(820, 600);
    // Called last, once the view and buttons exist, so the first page loads into a finished
    // window.
    showProgram();
}

void HelpWindow::open(const QString& relativePath, const QString& anchor)
{
    const QString path = QDir(m_helpDir).filePath(relativePath);
    // A missing file gives an inline page naming the path, HTML-escaped, instead of an empty view.
    if (!QFileInfo::exists(path)) {
        m_view->setHtml(QStringLiteral("<h1>No help page</h1><p>The help page ") + relativePath.toHtmlEscaped()
                        + QStringLiteral(" is not in ") + m_helpDir.toHtmlEscaped()
                        + QStringLiteral(". The program's help folder may be incomplete.</p>"));
        return;
    }
    QUrl url = QUrl::fromLocalFile(path);
    // An anchor becomes the URL fragment, so the view scrolls to that spot in the page.
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    m_view->setSource(url);
}

void HelpWindow::showGame(int gameId)
{
    // An id the catalogue has no column for gets the index of all games instead.
    if (m_catalogue.columnOf(gameId) < 0) {
        showIndex();
        return;
    }
    open(gamePage(gameId));
}

void HelpWindow::showProgram() { open(QLatin1String(ProgramPage)); }

void HelpWindow::showIndex() { open(QLatin1String(IndexPage)); }

void HelpWindow::showTopic(HelpTopic topic)
{
    const HelpTopicPage& page = helpTopicPage(topic);
    open(QLatin1String(page.page), QLatin1String(page.anchor));
}

QUrl HelpWindow::page() const { return m_view->source(); }

QString HelpWindow::pageText() const { return m_view->toPlainText(); }

void HelpWindow::filterGames(const QString& text)
{
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < m_games->count(); ++i) {
        QListWidgetItem* item = m_games->item(i);
        // Emptiness is tested before trimming but matching uses the trimmed text: a search of only
        // spaces trims to "", which every name contains, so all rows show.
        const bool shown = text.isEmpty() || item->text().contains(text.trimmed(), Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first)
            first = item;
    }
    // The first visible row becomes current, or none when nothing matches, so Enter then opens
    // nothing.
    m_games->setCurrentItem(first);
}

void HelpWindow::openChosenGame()
{
    const QListWidgetItem* item = m_games->currentItem();
    // A hidden current row is ignored, so a row filtered out cannot be opened.
    if (!item || item->isHidden())
        return;
    const int gameId = item->data(GameIdRole).toInt();
    if (gameId == ProgramRow)
        showProgram();
    else
        showGame(gameId);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Up and down in the search box move through the games it found.
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // These keys go to the list and are consumed, so they move the list's current row instead
        // of the text cursor; any other key types into the box as usual.
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            QApplication::sendEvent(m_games, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kst
