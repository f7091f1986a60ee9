/*
 * Runs the game browser: a tree of folders whose games are read only when a folder is first
 * expanded or selected, a search box whose matches take the tree's place in a stacked widget, and
 * a description and preview of the selection. Each row keeps its browser code under CodeRole.
 * Codes from zero up are games, folder codes are negative, and Unfilled marks the placeholder
 * child of a folder that has not been filled yet. Every change of selection goes through
 * refreshDescription, which enables the buttons and draws the preview. OK stores the chosen game,
 * its folder and the preview switch in the config. Rules, statistics, favourites and deletion go
 * to the optional BrowserCommands callbacks, and a successful deletion rebuilds the folders that
 * list custom games.
 */
#include "shell/GameBrowserDialog.h"

#include "platform/qt/QtGraphics.h"
#include "assets/PictureNames.h"
#include "platform/qt/QtScreenPictures.h"
#include "platform/qt/QtText.h"
#include "ui/DialogButtons.h"
#include "stats/Players.h"
#include "storage/Preferences.h"
#include "storage/CustomGames.h"
#include "storage/TextUtils.h"

#include <QAction>
#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kst {

namespace {

// The preview box and its ground.
constexpr int PreviewWidth = 300;
constexpr int PreviewHeight = 185;
// The ground of a game's preview box; the silver below is the ground behind a folder's tiled
// picture.
const QColor PreviewGreen(0, 128, 0);
const QColor FolderGround(192, 192, 192);
// Below this screen width games marked for large screens cannot be played.
constexpr int SmallScreenWidth = 650;
// Rows of the tree (column 0) and of the found list both keep their browser code under this role.
constexpr int CodeRole = Qt::UserRole;
// Appended to the NewGames folder caption as " (vers.4.3)".
constexpr const char* Version = "4.3";

// A missing item reads as Unfilled, the same as a placeholder row, so no selection and the
// placeholder are handled alike.
int codeOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, CodeRole).toInt() : BrowserCode::Unfilled;
}

// Whether the folder row still holds only the placeholder of a folder not filled yet.
bool unfilled(const QTreeWidgetItem* folder)
{
    // A Fixed folder never gets a placeholder; for the others, createTree and rebuild add it as
    // the first child and fill removes it.
    const BrowserFolder* kind = browserFolder(codeOf(folder));
    return kind && kind->content != FolderContent::Fixed && folder->childCount() > 0
        && codeOf(folder->child(0)) == BrowserCode::Unfilled;
}

// A fixed 48x12 slot, so the gauge rows line up whether or not a picture is set.
QLabel* gaugeLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(48, 12);
    return label;
}

} // namespace

// Loads the named picture at the screen's pixel ratio and masks every pixel of that one ground
// colour, so the tree draws it transparent; a missing picture gives a null pixmap, which is left
// unmasked.
QPixmap treePicture(ResourceLibrary& resources, const std::string& name, qreal devicePixelRatio)
{
    // The pictures' ground, shown as transparent.
    static const QColor ground(128, 0, 0);
    QPixmap pixmap = screenPicture(resources, name, devicePixelRatio);
    if (!pixmap.isNull())
        pixmap.setMask(pixmap.createMaskFromColor(ground));
    return pixmap;
}

GameBrowserDialog::GameBrowserDialog(const Ports& ports, const GameCatalogue& catalogue, std::string customGamesPath,
                           ProfileFile& config, SessionStore& store, BrowserCommands commands, QWidget* parent)
    : QDialog(parent),
      m_ports(ports),
      m_catalogue(catalogue),
      m_customGamesPath(std::move(customGamesPath)),
      m_config(config),
      m_store(store),
      m_commands(std::move(commands)),
      m_folders(catalogue, m_customGamesPath, config)
{
    setObjectName(QStringLiteral("gameBrowserDialog"));
    setWindowTitle(QStringLiteral("Open a game"));

    // Indexed by the picture numbers that rows carry; picture() turns an index outside this list
    // into an empty icon.
    for (const char* name : browserPictureNames())
        m_pictures.emplace_back(treePicture(m_ports.resources, name, devicePixelRatioF()));

    // ---- the games: the search box above the tree, or its results in the tree's place ----
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchEdit"));
    m_search->setPlaceholderText(QStringLiteral("Find a game by name"));
    m_search->setClearButtonEnabled(true);
    // The filter turns arrow, page and Escape keys in the search box into moves in the results.
    m_search->installEventFilter(this);
    auto* findLabel = new QLabel(QStringLiteral("&Find:"), this);
    findLabel->setBuddy(m_search);
    m_gamesTree = new QTreeWidget(this);
    m_gamesTree->setObjectName(QStringLiteral("gamesTree"));
    m_gamesTree->setHeaderHidden(true);
    m_gamesTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Here the filter turns printable keys into search text and Delete into deleting a custom
    // game.
    m_gamesTree->installEventFilter(this);
    m_found = new QListWidget(this);
    m_found->setObjectName(QStringLiteral("foundList"));
    m_found->setContextMenuPolicy(Qt::CustomContextMenu);
    // Page 0 is the tree and page 1 the search results; searching() tells which one is shown.
    m_lists = new QStackedWidget(this);
    m_lists->addWidget(m_gamesTree);
    m_lists->addWidget(m_found);
    m_lists->setMinimumSize(260, 380);

    // ---- the description ----
    m_description = new QWidget(this);
    m_name = new QLabel(m_description);
    m_name->setObjectName(QStringLiteral("gameNameLabel"));
    QFont big = m_name->font();
    big.setBold(true);
    // The name is drawn bold and a quarter larger, e.g. 8 points become 10.
    big.setPointSizeF(big.pointSizeF() * 1.25);
    m_name->setFont(big);
    const auto value = [this](const char* name) {
        auto* label = new QLabel(m_description);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    m_time = value("timeLabel");
    m_difficulty = value("difficultyLabel");
    m_chance = value("chanceLabel");
    m_skill = value("skillLabel");
    m_decks = value("decksLabel");
    m_redeals = value("redealsLabel");
    m_timePicture = gaugeLabel(m_description);
    m_difficultyPicture = gaugeLabel(m_description);
    m_chancePicture = gaugeLabel(m_description);
    m_skillPicture = gaugeLabel(m_description);
    auto* facts = new QGridLayout;
    facts->setHorizontalSpacing(10);
    const struct {
        const char* caption;
        QLabel* picture;
        QLabel* text;
    } rows[] = {{"Game time:", m_timePicture, m_time},
                {"Difficulty:", m_difficultyPicture, m_difficulty},
                {"Chance of winning:", m_chancePicture, m_chance},
                {"Skill:", m_skillPicture, m_skill},
                {"Decks:", nullptr, m_decks},
                {"Redeals:", nullptr, m_redeals}};
    // Gauge rows put their picture in column 1; Decks and Redeals have none and leave that cell
    // empty.
    int row = 0;
    for (const auto& line : rows) {
        facts->addWidget(new QLabel(QString::fromLatin1(line.caption), m_description), row, 0);
        if (line.picture)
            facts->addWidget(line.picture, row, 1);
        facts->addWidget(line.text, row, 2);
        ++row;
    }
    // Only the text column stretches, so captions and gauges keep their widths.
    facts->setColumnStretch(2, 1);
    auto* describing = new QVBoxLayout(m_description);
    describing->setContentsMargins(0, 0, 0, 0);
    describing->addWidget(m_name);
    describing->addLayout(facts);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("previewPicture"));
    m_preview->setFixedSize(PreviewWidth, PreviewHeight);
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_previewCheck = new QCheckBox(QStringLiteral("&Preview"), this);
    m_previewCheck->setObjectName(QStringLiteral("previewCheck"));
    connect(m_previewCheck, &QCheckBox::toggled, this, &GameBrowserDialog::drawPreview);

    m_playersCombo = new QComboBox(this);
    m_playersCombo->setObjectName(QStringLiteral("playersCombo"));
    m_playersCombo->setMinimumContentsLength(PlayerNameWidth / 2);
    auto* playerLabel = new QLabel(QStringLiteral("Pla&yer:"), this);
    playerLabel->setBuddy(m_playersCombo);

    // ---- the popup menu; its shortcuts serve the whole dialog ----
    const auto action = [this](const char* caption, const char* name, const char* shortcut,
                               void (GameBrowserDialog::*run)()) {
        // Each action is added to the dialog itself, so its shortcut works with no menu open; an
        // empty shortcut string gives none.
        auto* a = new QAction(QString::fromLatin1(caption), this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(QKeySequence(QLatin1String(shortcut), QKeySequence::PortableText));
        connect(a, &QAction::triggered, this, run);
        addAction(a);
        return a;
    };
    m_rulesPopupAction = action("&Rules", "rulesPopupAction", "", &GameBrowserDialog::showRules);
    m_statisticsPopupAction = action("Statistics...", "statisticsPopupAction", "F4", &GameBrowserDialog::showStatistics);
    m_favouritesPopupAction = action("Favorite games...", "favoritePopupAction", "Ctrl+F", &GameBrowserDialog::editFavourites);
    m_deletePopupAction = action("Delete", "deletePopupAction", "", &GameBrowserDialog::deleteCustomGame);
    // Statistics and favourites stay disabled for good when their callback is empty; Rules and
    // Delete are switched per selection in refreshDescription.
    m_statisticsPopupAction->setEnabled(bool(m_commands.showStatistics));
    m_favouritesPopupAction->setEnabled(bool(m_commands.editFavourites));

    // ---- the arrangement ----
    auto* left = new QVBoxLayout;
    auto* finding = new QHBoxLayout;
    finding->addWidget(findLabel);
    finding->addWidget(m_search, 1);
    left->addLayout(finding);
    left->addWidget(m_lists, 1);
    auto* player = new QHBoxLayout;
    player->addWidget(playerLabel);
    player->addWidget(m_playersCombo, 1);
    left->addLayout(player);

    // The description keeps its place while a folder hides it, and the column keeps its width
    // whatever the texts: the dialog never jumps as the selection moves.
    QSizePolicy keepPlace = m_description->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_description->setSizePolicy(keepPlace);
    for (QLabel* label : {m_name, m_time, m_difficulty, m_chance, m_skill})
        label->setWordWrap(true);
    m_description->setFixedWidth(PreviewWidth);
    auto* right = new QVBoxLayout;
    right->addWidget(m_description);
    right->addStretch();
    right->addWidget(m_preview);
    auto* previewRow = new QHBoxLayout;
    previewRow->addWidget(m_previewCheck);
    previewRow->addStretch();
    m_rulesButton = addDialogButton(this, previewRow, "Rules", "rulesButton", [this] { showRules(); });
    m_statisticsButton = addDialogButton(this, previewRow, "Statistics", "statisticsButton", [this] { showStatistics(); });
    right->addLayout(previewRow);

    auto* panes = new QHBoxLayout;
    panes->addLayout(left, 1);
    panes->addSpacing(8);
    panes->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_okButton = addDialogButton(this, buttons, "OK", "okButton", [this] { confirm(); }, true);
    addDialogButton(this, buttons, "Open a sa&ved game...", "openButton", [this] { openSavedGame(); });
    addDialogButton(this, buttons, "Cancel", "cancelButton", [this] { reject(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(buttons);

    // ---- behaviour ----
    createTree();
    // currentChanged returns at once while the tree is disabled, so nothing is filled or described
    // before the first showing picks the stored folder.
    m_gamesTree->setEnabled(false); // until the first showing
    const long treeNum = m_config.readNumber("Preference", "Game_TreeNum", BrowserCode::AllGames);
    // Only a negative stored value is taken as a folder code; zero or a positive value falls back
    // to AllGames, e.g. a stored 5 gives AllGames.
    m_treeNum = treeNum < 0 ? int(treeNum) : BrowserCode::AllGames;
    m_previewCheck->setChecked(isOn(m_config, Switch::OpenPreviewGame));

    connect(m_gamesTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // Expanding a folder fills it on demand under a busy pointer; a folder already filled is
        // not unfilled and is left alone.
        if (unfilled(item)) {
            BusyPointer busy(m_ports.pointer);
            fill(item);
        }
    });
    connect(m_gamesTree, &QTreeWidget::currentItemChanged, this, &GameBrowserDialog::currentChanged);
    connect(m_gamesTree, &QTreeWidget::itemDoubleClicked, this, &GameBrowserDialog::doubleClicked);
    connect(m_gamesTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showPopup(m_gamesTree->viewport()->mapToGlobal(at)); });
    // The search results drive the description through selectedCode, just as the tree does.
    connect(m_found, &QListWidget::currentRowChanged, this, &GameBrowserDialog::refreshDescription);
    connect(m_found, &QListWidget::itemDoubleClicked, this, &GameBrowserDialog::confirm);
    connect(m_found, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showPopup(m_found->viewport()->mapToGlobal(at)); });
    connect(m_search, &QLineEdit::textChanged, this, &GameBrowserDialog::searchChanged);
}

QIcon GameBrowserDialog::picture(int index) const
{
    return index >= 0 && std::size_t(index) < m_pictures.size() ? m_pictures[std::size_t(index)] : QIcon();
}

QTreeWidgetItem* GameBrowserDialog::addNode(QTreeWidgetItem* parent, const BrowserRow& row, int selectedPicture)
{
    // A null parent makes a top-level row; the icon switches to selectedPicture while the row is
    // selected, both pictures scaled to 16x16.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_gamesTree);
    item->setText(0, fromProgramText(row.caption));
    item->setData(0, CodeRole, row.code);
    QIcon icon;
    icon.addPixmap(picture(row.picture).pixmap(16, 16), QIcon::Normal);
    icon.addPixmap(picture(selectedPicture).pixmap(16, 16), QIcon::Selected);
    item->setIcon(0, icon);
    return item;
}

void GameBrowserDialog::createTree()
{
    for (const BrowserFolder& folder : browserFolders()) {
        // Parent 0 means top level. findNode must already know the parent, so a parent has to come
        // before its children in browserFolders; a parent that is not found gives a top-level row.
        QTreeWidgetItem* parent = folder.parent == 0 ? nullptr : findNode(folder.parent);
        std::string caption = folder.caption;
        if (folder.code == BrowserCode::NewGames)
            caption += std::string(" (vers.") + Version + ")";
        QTreeWidgetItem* node = addNode(parent, {folder.code, caption, folder.picture}, folder.selectedPicture);
        // Folder rows are remembered by code, so findNode reaches them without walking the tree.
        m_folderNodes[folder.code] = node;
        if (folder.content != FolderContent::Fixed)
            addNode(node, {BrowserCode::Unfilled, "nil", BrowserPicture::Folder}, BrowserPicture::Folder);
    }
}

QTreeWidgetItem* GameBrowserDialog::findNode(int code)
{
    // Folders stay in the tree for good; games are looked for among the rows listed so far.
    if (const auto folder = m_folderNodes.find(code); folder != m_folderNodes.end())
        return folder->second;
    if (code < 0)
        return nullptr;
    // Walks every row, but only folders filled so far have game rows, so a game in an unfilled
    // folder is not found.
    for (QTreeWidgetItemIterator it(m_gamesTree); *it; ++it) {
        if (codeOf(*it) == code)
            return *it;
    }
    return nullptr;
}

void GameBrowserDialog::fill(QTreeWidgetItem* folder)
{
    // Does nothing for a folder already filled or a Fixed one; otherwise it swaps the placeholder
    // for the folder's rows, each using the same picture whether selected or not.
    if (!unfilled(folder))
        return;
    delete folder->takeChild(0);
    for (const BrowserRow& row : m_folders.rowsOf(codeOf(folder)))
        addNode(folder, row, row.picture);
}

void GameBrowserDialog::rebuild(int folderCode)
{
    QTreeWidgetItem* folder = findNode(folderCode);
    if (!folder) {
        m_ports.messages.information("Node not found");
        return;
    }
    // Everything under the folder is dropped and the placeholder put back. The folder is refilled
    // at once only if it was open; a closed folder is read again on its next expansion.
    const bool open = folder->isExpanded();
    for (QTreeWidgetItem* child : folder->takeChildren())
        delete child;
    addNode(folder, {BrowserCode::Unfilled, "nil", BrowserPicture::Folder}, BrowserPicture::Folder);
    if (open)
        fill(folder);
    // The selected row may have gone with the children, so the description is drawn again.
    refreshDescription();
}

void GameBrowserDialog::rebuildFavourites()
{
    rebuild(BrowserCode::Favourites);
}

void GameBrowserDialog::rebuildCustomized()
{
    rebuild(BrowserCode::Customized);
}

bool GameBrowserDialog::selectGame(int gameId, int folderCode)
{
    // The search is cleared first so the tree is what shows. Folder code 0 picks the folder from
    // the id: an id at or above kFirstCustomCode looks in Customized, anything else in AllGames.
    m_search->clear();
    if (folderCode == 0)
        folderCode = gameId >= kFirstCustomCode ? BrowserCode::Customized : BrowserCode::AllGames;
    QTreeWidgetItem* folder = findNode(folderCode);
    // Only folders qualify: a missing row or a code from zero up returns false.
    if (!folder || folderCode >= 0)
        return false;
    fill(folder);
    // Only direct children are compared; games inside subfolders are not looked for.
    for (int i = 0; i < folder->childCount(); ++i) {
        if (codeOf(folder->child(i)) == gameId) {
            for (QTreeWidgetItem* up = folder; up; up = up->parent())
                up->setExpanded(true);
            m_gamesTree->setCurrentItem(folder->child(i));
            m_gamesTree->scrollToItem(folder->child(i), QAbstractItemView::PositionAtCenter);
            return true;
        }
    }
    return false;
}

bool GameBrowserDialog::searching() const
{
    return m_lists->currentWidget() == m_found;
}

int GameBrowserDialog::selectedCode() const
{
    if (searching()) {
        const QListWidgetItem* item = m_found->currentItem();
        // The disabled "nothing found" row also carries Unfilled, so it reads like no selection.
        return item ? item->data(CodeRole).toInt() : BrowserCode::Unfilled;
    }
    return codeOf(m_gamesTree->currentItem());
}

std::string GameBrowserDialog::selectedName() const
{
    QString caption;
    if (searching())
        caption = m_found->currentItem() ? m_found->currentItem()->text() : QString();
    else if (m_gamesTree->currentItem())
        caption = m_gamesTree->currentItem()->text(0);
    // A caption that cannot be converted gives an empty name.
    return toProgramText(caption).value_or(std::string());
}

std::string GameBrowserDialog::selectedPlayer() const
{
    return toProgramText(m_playersCombo->currentText()).value_or(std::string());
}

int GameBrowserDialog::parentFolderOfSelection() const
{
    // A search result's folder is not known, so it is taken from the code range. In the tree it is
    // the row's parent, and a top-level row or no row gives AllGames. confirm stores this as
    // Game_TreeNum.
    if (searching())
        return selectedCode() >= kFirstCustomCode ? BrowserCode::Customized : BrowserCode::AllGames;
    const QTreeWidgetItem* item = m_gamesTree->currentItem();
    return item && item->parent() ? codeOf(item->parent()) : BrowserCode::AllGames;
}

void GameBrowserDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    BusyPointer busy(m_ports.pointer);
    // On the first showing, the current game is looked for in the stored folder, then in its
    // default folder. Failing both, the stored folder itself is opened and selected. m_treeNum is
    // then zeroed, so later showings keep the selection.
    if (m_treeNum != 0) {
        const int gameId = currentGameId(m_store);
        if (!selectGame(gameId, m_treeNum) && !selectGame(gameId)) {
            if (QTreeWidgetItem* folder = findNode(m_treeNum)) {
                folder->setExpanded(true);
                m_gamesTree->setCurrentItem(folder);
            }
        }
        m_treeNum = 0;
    }
    m_gamesTree->setEnabled(true);
    refreshDescription();
    m_gamesTree->setFocus();

    // The player list is read again at each showing, so players added meanwhile appear; the
    // default player is chosen, or the first entry when the default is not listed.
    m_playersCombo->clear();
    for (const std::string& name : playerList(m_config))
        m_playersCombo->addItem(fromProgramText(name));
    const int current = m_playersCombo->findText(fromProgramText(m_store.text(Fld::UserDefault)));
    m_playersCombo->setCurrentIndex(std::max(current, 0));
}

void GameBrowserDialog::currentChanged()
{
    if (!m_gamesTree->isEnabled())
        return;
    BusyPointer busy(m_ports.pointer);
    // Selecting a folder fills it too, not only expanding it.
    if (QTreeWidgetItem* item = m_gamesTree->currentItem(); item && unfilled(item))
        fill(item);
    refreshDescription();
}

void GameBrowserDialog::refreshDescription()
{
    const int code = selectedCode();
    GameDescription description;
    // A game code whose describe() fails is treated as no game: the description is hidden with its
    // space kept, and OK, Rules and Preview are disabled.
    const bool isGame = code >= 0 && m_folders.describe(code, description);
    m_description->setVisible(isGame);
    for (QWidget* w : std::initializer_list<QWidget*>{m_previewCheck, m_okButton, m_rulesButton})
        w->setEnabled(isGame);
    m_statisticsButton->setEnabled(isGame && m_commands.showStatistics);
    m_rulesPopupAction->setEnabled(isGame);
    // Delete depends only on the code being custom and the callback being present, not on
    // describe() succeeding.
    m_deletePopupAction->setEnabled(code >= kFirstCustomCode && bool(m_commands.deleteCustomGame));
    // -1 tells drawPreview to draw the folder pattern.
    m_previewGame = isGame ? description.previewGame : -1;
    if (isGame) {
        m_name->setText(fromProgramText(description.name));
        const auto gauge = [this](QLabel* label, const std::string& name) {
            const qreal ratio = label->devicePixelRatioF();
            // An empty picture name clears the gauge.
            label->setPixmap(name.empty() ? QPixmap() : screenPicture(m_ports.resources, name, ratio));
        };
        m_time->setText(fromProgramText(description.time));
        gauge(m_timePicture, description.timePicture);
        m_difficulty->setText(fromProgramText(description.difficulty));
        gauge(m_difficultyPicture, description.difficultyPicture);
        m_chance->setText(fromProgramText(description.chance));
        gauge(m_chancePicture, description.chancePicture);
        m_skill->setText(fromProgramText(description.skill));
        gauge(m_skillPicture, description.skillPicture);
        m_decks->setText(QString::number(description.decks));
        m_redeals->setText(fromProgramText(description.redeals));
    }
    drawPreview();
}

void GameBrowserDialog::drawPreview()
{
    // At the screen's pixels; the preview pictures have twins for finer screens.
    const qreal ratio = m_preview->devicePixelRatioF();
    // The backing pixmap is at device pixels and drawn at logical size, e.g. ratio 2 gives 600x370
    // shown as 300x185.
    QPixmap box(QSize(PreviewWidth, PreviewHeight) * ratio);
    box.setDevicePixelRatio(ratio);
    if (m_previewGame < 0) {
        // A folder: its picture tiled on silver.
        box.fill(FolderGround);
        const QTreeWidgetItem* item = m_gamesTree->currentItem();
        // While searching or with no current row, the generic open-folder picture is tiled.
        const BrowserFolder* folder = searching() || !item ? nullptr : browserFolder(codeOf(item));
        const QPixmap tile = picture(folder ? folder->selectedPicture : BrowserPicture::FolderOpen).pixmap(16, 16);
        // Faint and sparse, a pattern rather than a crowd.
        QPainter painter(&box);
        painter.setOpacity(0.3);
        constexpr int step = 64, side = 24;
        // Rows are 32 apart and tiles 64 apart, odd rows shifted by 32: tiles start at x 10, 74,
        // 138 on even rows and 42, 106 on odd ones, each 24x24.
        for (int y = 10, line = 0; y < PreviewHeight; y += step / 2, ++line)
            for (int x = 10 + (line % 2) * step / 2; x < PreviewWidth; x += step)
                painter.drawPixmap(QRect(x, y, side, side), tile);
    } else {
        box.fill(PreviewGreen);
        // With Preview off, the green box stays empty.
        QPixmap shown = m_previewCheck->isChecked()
            ? screenPicture(m_ports.resources, assets::previewName(m_previewGame), ratio)
            : QPixmap();
        if (!shown.isNull()) {
            // Above 8 colour bits, every pixel matching the picture's top-left one becomes
            // transparent, so the green shows through.
            if (m_ports.graphics.displayColourBits() > 8)
                shown.setMask(shown.createMaskFromColor(shown.toImage().pixelColor(0, 0)));
            QPainter painter(&box);
            // Centred across and top-aligned, e.g. a picture 200 wide is drawn at x 50.
            painter.drawPixmap(int(PreviewWidth - shown.deviceIndependentSize().width()) / 2, 0, shown);
        }
    }
    m_preview->setPixmap(box);
}

void GameBrowserDialog::searchChanged(const QString& text)
{
    const std::vector<BrowserRow> rows = m_folders.search(toProgramText(text).value_or(std::string()));
    // Blank or whitespace-only text brings the tree back; otherwise the results replace it.
    if (text.trimmed().isEmpty()) {
        m_lists->setCurrentWidget(m_gamesTree);
        refreshDescription();
        return;
    }
    m_found->clear();
    for (const BrowserRow& row : rows) {
        auto* item = new QListWidgetItem(picture(row.picture), fromProgramText(row.caption), m_found);
        item->setData(CodeRole, row.code);
    }
    if (rows.empty()) {
        auto* none = new QListWidgetItem(QStringLiteral("(No game has this in its name)"), m_found);
        none->setData(CodeRole, BrowserCode::Unfilled);
        // No flags makes the row disabled and unselectable, which is how moveInFound tells that
        // nothing was found.
        none->setFlags(Qt::NoItemFlags);
    }
    m_lists->setCurrentWidget(m_found);
    // With no match there is no current row, so selectedCode reads Unfilled.
    m_found->setCurrentRow(rows.empty() ? -1 : 0);
    refreshDescription();
}

void GameBrowserDialog::moveInFound(int step)
{
    if (m_found->count() == 0 || !(m_found->item(0)->flags() & Qt::ItemIsEnabled))
        return; // nothing found
    // Clamped to the list, e.g. PageDown (10) from row 3 of 6 rows lands on row 5.
    m_found->setCurrentRow(std::clamp(m_found->currentRow() + step, 0, m_found->count() - 1));
}

bool GameBrowserDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_search) {
        switch (key->key()) {
        // Arrow and page keys are swallowed only while the results show; otherwise they go on to
        // the search box.
        case Qt::Key_Up: moveInFound(-1); return searching();
        case Qt::Key_Down: moveInFound(1); return searching();
        case Qt::Key_PageUp: moveInFound(-10); return searching();
        case Qt::Key_PageDown: moveInFound(10); return searching();
        case Qt::Key_Escape:
            // The first Escape empties the search, the next closes the browser.
            if (!m_search->text().isEmpty()) {
                m_search->clear();
                return true;
            }
            break;
        default: break;
        }
    } else if (watched == m_gamesTree
               && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (key->key() == Qt::Key_Delete) {
            deleteCustomGame();
            return true;
        }
        // Typing a name in the tree starts a search for it.
        const QString text = key->text();
        // Spaces and non-printing keys are left to the tree; typed text is appended, and
        // textChanged then runs searchChanged, which shows the results.
        if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace()) {
            m_search->setFocus();
            m_search->setText(m_search->text() + text);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GameBrowserDialog::doubleClicked(QTreeWidgetItem* item)
{
    // A game row opens the game; the Customized and Favourites folders and their hint rows explain
    // or open the favourites; other folders only expand or collapse, as the tree does by default.
    const int code = codeOf(item);
    if (code >= 0) {
        confirm();
    } else if (code == BrowserCode::Customized || code == BrowserCode::CustomizeHint) {
        m_ports.messages.information("To customize a game:\rselect the game you want to customize,\rthen choose the "
                                     "\"Customize rules\" option from the Tools menu (or press Ctrl+R).");
    } else if (code == BrowserCode::Favourites || code == BrowserCode::FavouritesHint) {
        editFavourites();
    }
}

void GameBrowserDialog::confirm()
{
    const int code = selectedCode();
    // With no game selected, the message is shown and focus goes back to whichever list is
    // visible.
    if (code < 0) {
        m_ports.messages.information("Open a game");
        (searching() ? static_cast<QWidget*>(m_search) : m_gamesTree)->setFocus();
        return;
    }
    const std::string name = selectedName();
    // Games flagged for large screens are refused below 650 pixels wide; nothing is stored and the
    // dialog stays open.
    if (m_ports.graphics.screenSize().width < SmallScreenWidth && m_catalogue.needsLargeScreen(code)) {
        m_ports.messages.information("Your video card's display is 640x480 pixels.\rYou can't play: " + name
                                     + "\rPlease set your screen resolution to 800x600 pixels or higher.");
        return;
    }
    // The choice is stored before accepting. Game_TreeNum is what the next browser's first showing
    // takes as its folder.
    m_config.writeNumber("Preference", "Game", code);
    m_config.writeText("Preference", "Game_Name", name);
    m_config.writeNumber("Preference", "Game_TreeNum", parentFolderOfSelection());
    setOn(m_config, Switch::OpenPreviewGame, m_previewCheck->isChecked());
    accept();
}

void GameBrowserDialog::openSavedGame()
{
    // Closes with OpenSavedGame, a result of its own for the caller to tell apart from accept and
    // reject.
    done(OpenSavedGame);
}

void GameBrowserDialog::showRules()
{
    const int code = selectedCode();
    if (code < 0)
        m_ports.messages.information("Select a game");
    else if (m_commands.showRules)
        m_commands.showRules(code, selectedName());
    // Focus goes back to the tree even if the search results were showing.
    m_gamesTree->setFocus();
}

void GameBrowserDialog::showStatistics()
{
    const int code = selectedCode();
    if (code < 0 || !m_commands.showStatistics)
        return;
    m_commands.showStatistics(selectedName(), selectedPlayer());
    m_gamesTree->setFocus();
}

void GameBrowserDialog::deleteCustomGame()
{
    const int code = selectedCode();
    // Only custom codes qualify, and only when a delete callback exists; the Delete key in the
    // tree comes here too.
    if (code < kFirstCustomCode || !m_commands.deleteCustomGame)
        return;
    // When the callback reports the deletion, both folders that can list the game are rebuilt, and
    // an open search is run again so the row leaves the results.
    if (m_commands.deleteCustomGame(code, selectedName())) {
        rebuildCustomized();
        rebuildFavourites();
        if (searching())
            searchChanged(m_search->text());
    }
}

void GameBrowserDialog::editFavourites()
{
    if (m_commands.editFavourites)
        m_commands.editFavourites();
}

void GameBrowserDialog::showPopup(const QPoint& at)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("browserPopupMenu"));
    // The menu reuses the dialog's actions, so it shows their current enabled state and shortcuts;
    // exec blocks until the menu closes.
    menu.addActions({m_rulesPopupAction, m_statisticsPopupAction, m_favouritesPopupAction, m_deletePopupAction});
    menu.exec(at);
}

} // namespace kst
