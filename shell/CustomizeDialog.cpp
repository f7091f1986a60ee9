/*
 * Edits the player's preferences on six pages (general switches, card sets, backs, backgrounds,
 * animations and sounds) and puts them into effect. The constructor reads a PreferenceSet into
 * m_set, and load() pushes it into the controls. choices() builds a new set from m_set plus what
 * the controls show, so values changed only in the Pointers and Advanced subdialogs are carried
 * along in m_set. Samples are painted from scratch copies of the session store, leaving the table
 * untouched. Apply writes the look into the real store and repaints the table, Cancel after an
 * Apply puts back the look from opening, and OK writes everything through save(). Preview closes
 * the dialog with PreviewRequested, and customizeDialog plays the animation and then shows the
 * same dialog again.
 */
#include "shell/CustomizeDialog.h"

#include "assets/ImageNames.h"
#include "engine/Sounds.h"
#include "platform/qt/QtGraphics.h"
#include "platform/qt/QtText.h"
#include "shell/AdvancedOptionsDialog.h"
#include "shell/PointersDialog.h"
#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "stats/ui/ClearAllValuesDialog.h"
#include "storage/CustomBackgrounds.h"
#include "storage/Encoding.h"
#include "storage/TextUtils.h"
#include "table/ui/FilmstripPicture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <span>

namespace kst {

namespace {

// Section of the configuration file that apply() uses for the customized background key.
constexpr std::string_view Preference = "Preference";

// Tree items keep their code here, and a customized background its place in the list.
constexpr int CodeRole = Qt::UserRole;
// IndexRole holds a customized background's position in the list read from the configuration,
// which removeCustomBackground and chooseBackground work with.
constexpr int IndexRole = Qt::UserRole + 1;
// Sound events keep whether they are on.
constexpr int SoundOnRole = Qt::UserRole + 2;
// Folder nodes of the sound tree carry -1 so that soundSelected and setSoundOn can tell them from
// sound events.
constexpr int SoundFolderCode = -1;
// Codes at or below zero mark folders. The back tree's selection handler takes only codes above
// zero, and load and chooseBack also require a parent, so neither folder code is ever taken for a
// back.
constexpr int ClassicsFolderCode = -1; // the back tree's "Classics" folder

// The navy frame around the chosen card set: its width and its distance from the picture.
constexpr int FrameWidth = 4;
// Each CardSetPicture is FrameGap + FrameWidth = 9 pixels larger than its picture on every side,
// so a 100 x 150 picture gives a 118 x 168 widget.
constexpr int FrameGap = 5;
const QColor Navy(0, 0, 128);

// Sample areas: the cards page's, the decks page's and the backgrounds page's.
constexpr QSize CardSampleSize(300, 140);
constexpr QSize BackSampleSize(200, 140);
constexpr QSize BackgroundSampleSize(240, 180);
constexpr int SwatchSide = 16;
constexpr int PagesHeight = 400;

// A picture wider or higher than this is refused as a background before it is decoded whole.
constexpr int MaxBackgroundSide = MaxPictureSide;

// The card of each set the Cards page shows as its picture: the King of hearts.
constexpr int SetPictureCard = 13;

// The card sets of the Cards page in their places: control name and code (set + size letter).
struct CardSetChoice {
    const char* name;
    int set;
    char size;
};
// Six pictures: sets 1 to 5 at size B, and set 3 again at size M. The grid places them three to a
// row in this order.
constexpr CardSetChoice cardSets[] = {
    {"cardPicture01", 1, 'B'}, {"cardPicture02", 2, 'B'}, {"cardPicture03", 3, 'B'},
    {"cardPicture04", 4, 'B'}, {"cardPicture05", 5, 'B'}, {"cardPicture50", 3, 'M'},
};

// The set number passed through zeroPadded, followed by the size letter; picturesOf appends the
// padded back to it to form its cache key.
std::string cardSetCode(int set, char size)
{
    return zeroPadded(set, 3) + size;
}

// The folders of a tree with the codes of their pictures, in the order the tree shows them.
struct TreeFolder {
    const char* name;
    int code;
    std::initializer_list<int> children;
};

// Codes are the pictures' numbers in assets::cardBacks; folders carry 0, except Classics.
const TreeFolder backFolders[] = {
    {"Animals", 0, {18, 27, 24, 19}},
    {"Children", 0, {4, 5, 3, 13}},
    {"Classics", ClassicsFolderCode, {7, 9, 8, 10}},
    {"Flowers", 0, {15, 14}},
    {"Geometric", 0, {11, 6, 17}},
    {"Nature", 0, {21, 26, 20, 23, 25, 22}},
    {"Paintings", 0, {12, 1, 16, 2}},
};

// The subfolders of "Over 256 colors" and, after them, the one of "Under 256 colors".
const TreeFolder richBackgroundFolders[] = {
    {"Colors fantasy", 0, {279, 271, 283, 275, 316}},
    {"Fractal", 0, {322, 286}},
    {"Geometricals", 0, {273, 278, 276}},
    {"Marbles", 0, {262, 263, 261, 260}},
    {"Metal", 0, {272, 287, 301}},
    {"Nature", 0, {274, 277, 324, 281, 282, 257}},
    {"Others", 0, {265, 285, 284, 307, 299, 310}},
    {"Patterns", 0, {302, 318, 319, 320}},
    {"Surfaces", 0, {297, 264, 293, 291, 290, 292, 288, 295, 306}},
    {"Tissue", 0, {267, 317, 258, 268, 296, 321, 266}},
    {"Paper", 0, {303, 259}},
    {"Walls", 0, {304, 305, 308}},
    {"Wood", 0, {270, 309, 315, 314, 269, 313, 312, 311, 289}},
};
// The single subfolder of Under 256 colors, with its picture codes.
const TreeFolder paletteBackgroundFolder = {"Geometricals", 0, {104, 103, 102, 101, 105}};

// The fixed colours of the "Colors" folder; the code is the stored colour (blue in the low byte).
struct FixedColour {
    const char* name;
    int code;
};
constexpr FixedColour fixedColours[] = {
    {"Blue", 16711680}, {"Green", 32768},     {"Navy", 8388608},
    {"Olive", 32896},   {"Teal", 8421376},    {"White", 16777215},
};

// Gives an empty name when no picture has that number, so the node or label is left blank rather
// than failing.
std::string_view nameOf(std::span<const assets::NamedPicture> pictures, int number)
{
    for (const assets::NamedPicture& picture : pictures)
        if (picture.number == number)
            return picture.name;
    return {};
}

QColor qColourOf(long stored)
{
    // A negative value names a system colour; the button face stands for all of them.
    if (stored < 0)
        return QApplication::palette().color(QPalette::Button);
    // Bits 0-7 give red, 8-15 green and 16-23 blue; storedColourOf packs the same way, so a colour
    // survives the round trip.
    return QColor(int(stored & 0xff), int((stored >> 8) & 0xff), int((stored >> 16) & 0xff));
}

long storedColourOf(const QColor& colour)
{
    return long(colour.red()) | long(colour.green()) << 8 | long(colour.blue()) << 16;
}

// Texts of the tree came from Windows-1252 and go back to it whole.
std::string programText(const QString& text)
{
    // A text that cannot be converted gives an empty string.
    return toProgramText(text).value_or(std::string());
}

QIcon swatch(const QColor& colour)
{
    // A square of the colour with a one-pixel black border, used as the icon of colour nodes.
    QPixmap picture(SwatchSide, SwatchSide);
    picture.fill(colour);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.drawRect(0, 0, SwatchSide - 1, SwatchSide - 1);
    return QIcon(picture);
}

QTreeWidgetItem* addNode(QTreeWidgetItem* parent, QTreeWidget* tree, const QString& caption, int code)
{
    // A null parent makes a top-level node of the tree.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, caption);
    item->setData(0, CodeRole, code);
    return item;
}

QTreeWidget* makeTree(QWidget* parent, const char* name)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QLatin1String(name));
    tree->setHeaderHidden(true);
    tree->setMinimumWidth(220);
    return tree;
}

QIcon folderIcon(const QWidget* widget)
{
    QIcon icon = widget->style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The open-folder picture is shown while the node is selected, the closed one otherwise.
    icon.addPixmap(widget->style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(SwatchSide), QIcon::Selected);
    return icon;
}

// A folder of a tree with its pictures, named as the list of the IMAGES folder names them.
QTreeWidgetItem* addPictureFolder(QTreeWidget* tree, QTreeWidgetItem* parent, const TreeFolder& folder,
                                  std::span<const assets::NamedPicture> names)
{
    QTreeWidgetItem* node = addNode(parent, tree, QString::fromLatin1(folder.name), folder.code);
    node->setIcon(0, folderIcon(tree));
    const QIcon picture = tree->style()->standardIcon(QStyle::SP_FileIcon);
    // Each child is a picture node whose code is its number, captioned from names.
    for (int number : folder.children)
        addNode(node, tree, fromProgramText(nameOf(names, number)), number)->setIcon(0, picture);
    return node;
}

QLabel* makeSample(QWidget* parent, const char* name, QSize size)
{
    auto* sample = new QLabel(parent);
    sample->setObjectName(QLatin1String(name));
    sample->setFixedSize(size);
    sample->setFrameShape(QFrame::Panel);
    sample->setFrameShadow(QFrame::Sunken);
    return sample;
}

// A sample area with the name of what it shows below it, at the top of a column.
QVBoxLayout* makeSampleColumn(QWidget* page, const char* sampleName, QSize size, QLabel*& sample,
                              const char* captionName, QLabel*& caption)
{
    // sample and caption are returned through the references so the caller can keep both as
    // members.
    sample = makeSample(page, sampleName, size);
    caption = new QLabel(page);
    caption->setObjectName(QLatin1String(captionName));
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    // The caption wraps within the width of its sample, so long names do not widen the column.
    caption->setMaximumWidth(size.width());
    auto* column = new QVBoxLayout;
    column->addWidget(sample);
    column->addWidget(caption);
    return column;
}

} // namespace

// One picture of the Cards page: the face of a card set, framed in navy when chosen.
class CardSetPicture : public QWidget
{
public:
    // choice refers into the static cardSets table, which outlives every picture.
    CardSetPicture(const CardSetChoice& choice, QWidget* parent) : QWidget(parent), choice(choice)
    {
        setObjectName(QLatin1String(choice.name));
        setCursor(Qt::PointingHandCursor);
    }

    void setPicture(const QImage& picture)
    {
        m_picture = picture;
        const int margin = FrameGap + FrameWidth;
        // The widget is resized to each new picture, so the six pictures need not be the same
        // size.
        setFixedSize(picture.width() + 2 * margin, picture.height() + 2 * margin);
        update();
    }
    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        update();
    }

    const CardSetChoice& choice;
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int margin = FrameGap + FrameWidth;
        p.drawImage(margin, margin, m_picture);
        if (m_chosen) {
            // A pen FrameWidth wide is centred on its path. Drawing the rectangle half a width in
            // from the edge keeps the whole frame in the outer four pixels of the widget, with
            // FrameGap pixels left between it and the picture.
            const int half = FrameWidth / 2;
            p.setPen(QPen(Navy, FrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(QRect(half, half, width() - FrameWidth, height() - FrameWidth));
        }
    }
    void mousePressEvent(QMouseEvent*) override
    {
        if (onClick)
            onClick();
    }

private:
    QImage m_picture;
    bool m_chosen = false;
};

// ---- building the pages -------------------------------------------------------------------------

CustomizeDialog::CustomizeDialog(CustomizeContext& context, int page, QWidget* parent)
    : QDialog(parent), m_context(context), m_store(context.stats.store), m_config(context.stats.config)
{
    setObjectName(QStringLiteral("customizeDialog"));
    setWindowTitle(QStringLiteral("Customize"));

    // m_set is the working copy edited by the Pointers and Advanced subdialogs, and the base that
    // choices() starts from.
    m_set = readPreferenceSet(m_store, m_config);
    // The look at opening is what Cancel restores once Apply has changed the table.
    m_lookAtOpening = currentLook(m_store);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("customizeTabs"));
    m_pages->setMinimumHeight(PagesHeight); // the trees show a folder or two opened without scrolling
    m_pages->addTab(makeGeneralPage(), QStringLiteral("&General"));
    m_pages->addTab(makeCardsPage(), QStringLiteral("  &Cards  "));
    m_pages->addTab(makeDecksPage(), QStringLiteral(" Dec&ks  "));
    m_pages->addTab(makeBackgroundsPage(), QStringLiteral("&Backgrounds"));
    m_pages->addTab(makeAnimationsPage(), QStringLiteral("Anima&tions"));
    m_pages->addTab(makeSoundsPage(), QStringLiteral(" &Sounds "));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    addDialogButton(this, buttons, "OK", "okButton", [this] { accept(); }, true);
    addDialogButton(this, buttons, "Cancel", "cancelButton", [this] { reject(); });
    addDialogButton(this, buttons, "Appl&y", "applyButton", [this] { apply(); });
    addHelpButton(context.stats, this, buttons, HelpTopic::Customize);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    // load fills controls on every page, so it runs after all pages exist. The tab signal is
    // connected only afterwards, and refreshSamples at the end draws the samples whichever page
    // opens.
    load(m_set);
    connect(m_pages, &QTabWidget::currentChanged, this, &CustomizeDialog::pageEntered);
    showPage(page);
    refreshSamples();
}

CustomizeDialog::~CustomizeDialog() = default;

QCheckBox* CustomizeDialog::addSwitch(QWidget* page, Switch which, const char* name, const char* caption)
{
    auto* check = new QCheckBox(QString::fromLatin1(caption), page);
    check->setObjectName(QLatin1String(name));
    // Every switch check box is registered in m_checks, which load, choices and the event filter
    // walk.
    m_checks[which] = check;
    return check;
}

QWidget* CustomizeDialog::makeGeneralPage()
{
    auto* page = new QWidget;
    auto* window = new QGroupBox(QStringLiteral("Main window "), page);
    auto* windowChecks = new QVBoxLayout(window);
    for (const auto& [which, name, caption] :
         {std::tuple{Switch::ToolBarLarge, "toolbarLargeIconsCheck", "&Large buttons"},
          {Switch::ToolBarFlat, "toolbarFlatBtnCheck", "&Flat buttons"},
          {Switch::ShowTime, "showTimeCheck", "Show tim&e"},
          {Switch::ShowScore, "showScoreCheck", "S&how score"},
          {Switch::ShowToolTips, "showToolTipsCheck", "Sho&w ToolTips"},
          {Switch::VertScrollBar, "vertScrollBarCheck", "Vertic&al Scroll bar"},
          {Switch::ShowPilesSize, "pilesSizeCheck", "P&iles size after the pointer"},
          {Switch::MainPopupMenu, "mainPopupMenuCheck", "Popup menu in main play a&rea"}})
        windowChecks->addWidget(addSwitch(window, which, name, caption));

    using SwitchCaptions = std::initializer_list<std::tuple<Switch, const char*, const char*>>;
    const auto clickGroup = [&](const char* title, SwitchCaptions checks) {
        auto* group = new QGroupBox(QString::fromLatin1(title), page);
        auto* column = new QVBoxLayout(group);
        for (const auto& [which, name, caption] : checks)
            column->addWidget(addSwitch(group, which, name, caption));
        return group;
    };
    QGroupBox* right = clickGroup("Right click", {{Switch::RightClickFoundations, "rightFoundationsCheck",
                                                   "&Move cards to the foundations"},
                                                  {Switch::RightClickTableaus, "rightTableausCheck",
                                                   "M&ove cards to the tableau piles"}});
    QGroupBox* dbl = clickGroup("Double click", {{Switch::DoubleClickFoundations, "doubleFoundationsCheck",
                                                  "Move cards to the fou&ndations"},
                                                 {Switch::DoubleClickTableaus, "doubleTableausCheck",
                                                  "Move cards to the tablea&u piles"}});

    auto* buttons = new QVBoxLayout;
    // The subdialogs work on m_set and write back only on their OK; their changes reach the stored
    // preferences only when this dialog's OK saves them.
    addDialogButton(page, buttons, "  &Pointers...", "pointersButton", [this] {
        PointersDialog dialog(m_context.stats, m_set.cursor, this);
        if (dialog.exec() == QDialog::Accepted)
            m_set.cursor = dialog.pointer();
    });
    addDialogButton(page, buttons, "A&dvanced...", "advancedButton", [this] {
        AdvancedOptionsDialog dialog(m_context.stats, m_set, this);
        if (dialog.exec() == QDialog::Accepted)
            dialog.copyTo(m_set);
    });
    addDialogButton(page, buttons, "Clear &values...", "clearValuesButton",
                    [this] { clearValuesDialog(m_context.stats, this); });
    buttons->addStretch();

    auto* clicks = new QVBoxLayout;
    clicks->addWidget(right);
    clicks->addWidget(dbl);
    clicks->addLayout(buttons);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(window);
    layout->addLayout(clicks);
    return page;
}

QWidget* CustomizeDialog::makeCardsPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout;
    // Three pictures to a row: the sixth set (index 5) goes to row 1, column 2.
    constexpr int PerRow = 3;
    for (const CardSetChoice& choice : cardSets) {
        auto* picture = new CardSetPicture(choice, page);
        // Each set shows its King of hearts with the SmallSizesBack back; a set whose pictures or
        // face cannot be loaded keeps an empty picture.
        if (const CardPictures* pictures = picturesOf(choice.set, choice.size, SmallSizesBack))
            if (const Bitmap* face = pictures->face(SetPictureCard))
                picture->setPicture(imageOf(*face));
        // Clicks go through chooseCardSet with the set's code, the same path callers use to choose
        // a set by code.
        picture->onClick = [this, &choice] { chooseCardSet(cardSetCode(choice.set, choice.size)); };
        const int place = int(m_cardSetPictures.size());
        grid->addWidget(picture, place / PerRow, place % PerRow, Qt::AlignCenter);
        m_cardSetPictures.push_back(picture);
    }
    m_cardSample = makeSample(page, "cardSamplePicture", CardSampleSize);
    // The big sets at the size that fits the window, whatever its size.
    m_fitCardsCheck = new QCheckBox(QStringLiteral("Cards &fit the window"), page);
    m_fitCardsCheck->setObjectName(QStringLiteral("fitCardsCheck"));
    connect(m_fitCardsCheck, &QCheckBox::toggled, this, [this](bool fit) {
        // Fitting the medium cards switches to assets::smallSizesCardSet at the fit size;
        // unchecking always returns to size B with the set kept.
        if (fit && m_cardSize == 'M')
            m_cardSet = assets::smallSizesCardSet; // the medium cards' set, now at the fit size
        m_cardSize = fit ? FitCardSize : 'B';
        markChosenCardSet();
        refreshSamples();
    });
    auto* side = new QVBoxLayout;
    side->addWidget(m_cardSample);
    side->addWidget(m_fitCardsCheck);
    side->addWidget(addSwitch(page, Switch::RandomCard, "randomCardCheck", "&Random cards"));
    side->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(grid);
    layout->addLayout(side);
    return page;
}

QWidget* CustomizeDialog::makeDecksPage()
{
    auto* page = new QWidget;
    m_cardBackTree = makeTree(page, "cardBackTree");
    for (const TreeFolder& f : backFolders)
        addPictureFolder(m_cardBackTree, nullptr, f, assets::cardBacks);
    // Folder nodes carry codes at or below zero and are ignored, so the chosen back changes only
    // on a picture node.
    connect(m_cardBackTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && item->data(0, CodeRole).toInt() > 0) {
            m_back = item->data(0, CodeRole).toInt();
            refreshSamples();
        }
    });
    QVBoxLayout* side =
        makeSampleColumn(page, "backSamplePicture", BackSampleSize, m_backSample, "backNameLabel", m_backName);
    side->addWidget(addSwitch(page, Switch::RandomDeck, "randomDeckCheck", "Random &decks"));
    side->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(m_cardBackTree, 1);
    layout->addLayout(side);
    return page;
}

QWidget* CustomizeDialog::makeBackgroundsPage()
{
    auto* page = new QWidget;
    m_backgroundTree = makeTree(page, "backgroundTree");
    // A folder with no pictures: an empty child list and no names.
    const auto addFolder = [&](const char* caption, int code) {
        return addPictureFolder(m_backgroundTree, nullptr, {caption, code, {}}, {});
    };
    m_customizedFolder = addFolder("Customized", BackgroundCode::CustomizedFolder);
    QTreeWidgetItem* colours = addFolder("Colors", BackgroundCode::Folder);
    m_customColourNode =
        addNode(colours, m_backgroundTree, QStringLiteral("(Custom color)"), BackgroundCode::CustomColour);
    for (const FixedColour& c : fixedColours)
        addNode(colours, m_backgroundTree, QString::fromLatin1(c.name), c.code)->setIcon(0, swatch(qColourOf(c.code)));
    QTreeWidgetItem* rich = addFolder("Over 256 colors", BackgroundCode::Folder);
    for (const TreeFolder& f : richBackgroundFolders)
        addPictureFolder(m_backgroundTree, rich, f, assets::backgrounds);
    QTreeWidgetItem* palette = addFolder("Under 256 colors", BackgroundCode::Folder);
    addPictureFolder(m_backgroundTree, palette, paletteBackgroundFolder, assets::backgrounds);
    // The customized folder is filled from the configuration before the selection signal is
    // connected, so building it chooses nothing.
    fillCustomizedFolder();
    connect(m_backgroundTree, &QTreeWidget::currentItemChanged, this, &CustomizeDialog::backgroundSelected);
    connect(m_backgroundTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const int code = item->data(0, CodeRole).toInt();
        // Double-clicking the customized folder or its placeholder opens the picture chooser.
        if (code == BackgroundCode::CustomizedFolder || code == BackgroundCode::CustomizedPlaceholder)
            addBackground();
    });
    // The filter turns the Delete key on the tree into deleteBackground (see eventFilter).
    m_backgroundTree->installEventFilter(this);

    auto* popup = new QMenu(m_backgroundTree);
    popup->setObjectName(QStringLiteral("backgroundPopupMenu"));
    popup->addAction(QStringLiteral("Add a customized background..."), this, &CustomizeDialog::addBackground);
    QAction* remove =
        popup->addAction(QStringLiteral("Delete a customized background"), this, &CustomizeDialog::deleteBackground);
    m_backgroundTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_backgroundTree, &QWidget::customContextMenuRequested, popup, [this, popup, remove](QPoint at) {
        const QTreeWidgetItem* item = m_backgroundTree->currentItem();
        // Delete is offered only while a customized background is selected; the menu opens at the
        // click point, mapped from the viewport to the screen.
        remove->setEnabled(item && item->data(0, CodeRole).toInt() == BackgroundCode::Customized);
        popup->popup(m_backgroundTree->viewport()->mapToGlobal(at));
    });

    QVBoxLayout* side = makeSampleColumn(page, "backgroundSamplePicture", BackgroundSampleSize, m_backgroundSample,
                                         "backgroundNameLabel", m_backgroundName);
    auto* buttons = new QHBoxLayout;
    m_colorsButton = addDialogButton(page, buttons, "C&olors...", "colorsButton", [this] { chooseColour(); });
    addDialogButton(page, buttons, "A&dd a background...", "addBackgroundButton", [this] { addBackground(); });
    side->addLayout(buttons);
    side->addWidget(addSwitch(page, Switch::FadeBackground, "fadeBackgroundCheck", "&Fade background"));
    side->addWidget(addSwitch(page, Switch::RandomBackground, "randomBackgroundCheck", "&Random backgrounds"));
    side->addStretch();
    // The background sample shows fading, so toggling the switch redraws it.
    connect(m_checks.at(Switch::FadeBackground), &QCheckBox::toggled, this, [this] { refreshSamples(); });

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(m_backgroundTree, 1);
    layout->addLayout(side);
    return page;
}

QWidget* CustomizeDialog::makeAnimationsPage()
{
    auto* page = new QWidget;
    auto* speed = new QGroupBox(QStringLiteral("Cards speed"), page);
    m_speedSlider = new QSlider(Qt::Horizontal, speed);
    m_speedSlider->setObjectName(QStringLiteral("speedSlider"));
    // One slider step per entry of speedDelays; speedPosition and speedDelay convert between a
    // stored delay and a slider position.
    m_speedSlider->setRange(1, int(speedDelays.size()));
    m_speedSlider->setPageStep(1);
    m_speedSlider->setTickPosition(QSlider::TicksBelow);
    auto* speedRow = new QHBoxLayout(speed);
    speedRow->addWidget(new QLabel(QStringLiteral("Slow"), speed));
    speedRow->addWidget(m_speedSlider, 1);
    speedRow->addWidget(new QLabel(QStringLiteral("Fast"), speed));

    auto* motion = new QVBoxLayout;
    motion->addWidget(speed);
    motion->addWidget(
        addSwitch(page, Switch::AutomaticFaceUp, "automaticFaceUpCheck", "&Automatic face up tableau cards"));
    motion->addWidget(addSwitch(page, Switch::RedealAnimation, "redealAnimationCheck", "&Redeal animation"));
    motion->addWidget(addSwitch(page, Switch::DealAnimation, "dealAnimationCheck", "D&eal animation"));

    auto* effects = new QGroupBox(QStringLiteral("Card effects "), page);
    // effectChecks has no parent until effectRow takes it in below.
    auto* effectChecks = new QVBoxLayout;
    for (const auto& [which, name, caption] : {std::tuple{Switch::CardsShadowed, "shadowedCheck", "S&hadowed"},
                                               {Switch::CardsAnimate, "animatedCheck", "A&nimated"},
                                               {Switch::IrregularPiles, "irregularPilesCheck", "&Irregular piles"}}) {
        QCheckBox* check = addSwitch(effects, which, name, caption);
        // Toggling a check shows its effect; the event filter does the same when the check gains
        // focus.
        connect(check, &QCheckBox::toggled, this, [this, which = which] { showEffect(which); });
        check->installEventFilter(this);
        effectChecks->addWidget(check);
    }
    // Pages of the preview, in the order they are added: 0 is the still picture, 1 the
    // Animated_Yes strip and 2 the Animated_No strip. showEffect picks pages by these indexes.
    m_effectPreview = new QStackedWidget(effects);
    m_effectPreview->setObjectName(QStringLiteral("effectPreviewPanel"));
    m_effectPicture = new QLabel(m_effectPreview);
    m_effectPicture->setObjectName(QStringLiteral("effectPicture"));
    m_effectPreview->addWidget(m_effectPicture);
    // A missing resource leaves the strip without a picture, but it is still added as a page, so
    // the page indexes hold.
    const auto filmstrip = [&](const char* name, int frames, int interval) {
        auto* control = new FilmstripPicture(m_effectPreview);
        control->setObjectName(QLatin1String(name));
        if (const std::unique_ptr<Bitmap> strip = m_context.stats.resources.bitmap(name))
            control->setBitMap(imageOf(*strip));
        control->setFrameCount(frames);
        control->setInterval(interval);
        control->setTransparentColor(0xff0000);
        auto* holder = new QWidget(m_effectPreview);
        (new QVBoxLayout(holder))->addWidget(control, 0, Qt::AlignCenter);
        m_effectPreview->addWidget(holder);
        return control;
    };
    m_animatedYes = filmstrip("Animated_Yes", 12, 100);
    m_animatedNo = filmstrip("Animated_No", 2, 500);
    // The Animated_No strip plays all the time; Animated_Yes plays only while showEffect shows it
    // checked.
    m_animatedNo->setPlay(true);
    auto* effectRow = new QHBoxLayout(effects);
    effectRow->addLayout(effectChecks);
    effectRow->addWidget(m_effectPreview);

    auto* winning = new QGroupBox(QStringLiteral("Winning animation "), page);
    m_winningAnimCombo = new QComboBox(winning);
    m_winningAnimCombo->setObjectName(QStringLiteral("winningAnimCombo"));
    for (const std::string_view name : winningAnimations)
        m_winningAnimCombo->addItem(fromProgramText(name));
    connect(m_winningAnimCombo, &QComboBox::currentIndexChanged, this, &CustomizeDialog::winningAnimationChanged);
    m_winningTimeEdit = new QSpinBox(winning);
    m_winningTimeEdit->setObjectName(QStringLiteral("winningTimeEdit"));
    m_winningTimeEdit->setRange(0, MaxWinningTime);
    m_winningTimeEdit->setSingleStep(WinningTimeStep);
    // Only the arrows change the time.
    m_winningTimeEdit->findChild<QLineEdit*>()->setReadOnly(true);
    // Zero is in the range but is not kept as a time: stepping down to it bounces back to
    // WinningTimeStep, which is therefore the lowest time the arrows leave.
    connect(m_winningTimeEdit, &QSpinBox::valueChanged, this, [this](int seconds) {
        if (seconds == 0)
            m_winningTimeEdit->setValue(WinningTimeStep);
    });
    auto* timeCaption = new QLabel(QStringLiteral("&Time:"), winning);
    timeCaption->setBuddy(m_winningTimeEdit);
    auto* winningRow = new QHBoxLayout(winning);
    winningRow->addWidget(m_winningAnimCombo, 1);
    winningRow->addWidget(timeCaption);
    winningRow->addWidget(m_winningTimeEdit);
    winningRow->addWidget(new QLabel(QStringLiteral("seconds"), winning));
    // Preview closes the dialog with PreviewRequested, and winningAnimationChanged decides whether
    // the button is enabled.
    m_previewButton = addDialogButton(winning, winningRow, "Pre&view", "previewButton", [this] { requestPreview(); });

    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addLayout(motion, 1);
    top->addWidget(effects);
    layout->addLayout(top);
    layout->addWidget(winning);
    layout->addStretch();
    return page;
}

QWidget* CustomizeDialog::makeSoundsPage()
{
    auto* page = new QWidget;
    // The check box is inverted: checked means SoundsEnabled is off.
    m_soundsEnabledCheck = new QCheckBox(QStringLiteral("&Disable all sounds"), page);
    m_soundsEnabledCheck->setObjectName(QStringLiteral("soundsEnabledCheck"));
    connect(m_soundsEnabledCheck, &QCheckBox::toggled, this, &CustomizeDialog::allSoundsDisabled);
    m_soundsTree = makeTree(page, "soundsTree");
    const QIcon folder = folderIcon(this);
    std::map<std::string_view, QTreeWidgetItem*> folders;
    for (const std::string_view name : {"Actions", "Cards", "Dialog box", "System"}) {
        // Folder nodes carry SoundFolderCode. Each event is then placed under its folder by name,
        // and at() throws for a folder not in this list.
        folders[name] = addNode(nullptr, m_soundsTree, fromProgramText(name), SoundFolderCode);
        folders[name]->setIcon(0, folder);
    }
    for (const SoundEventChoice& event : soundEventChoices)
        addNode(folders.at(event.folder), m_soundsTree, fromProgramText(event.caption), event.code);
    m_soundsTree->expandAll();
    connect(m_soundsTree, &QTreeWidget::currentItemChanged, this, &CustomizeDialog::soundSelected);

    auto* buttons = new QVBoxLayout;
    const auto current = [this] { return m_soundsTree->currentItem(); };
    // The order of m_soundButtons matters: soundSelected enables them by index as enable, disable,
    // play and stop.
    m_soundButtons = {
        addDialogButton(page, buttons, "E&nable this sound", "enableSoundButton",
                        [this, current] { setSoundOn(current(), true); }),
        addDialogButton(page, buttons, "D&isable this sound", "disableSoundButton",
                        [this, current] { setSoundOn(current(), false); }),
        addDialogButton(page, buttons, "Play sound", "playSoundButton",
                        [this, current] {
                            // The button is enabled only while an event is selected, so current()
                            // is a sound node here; its code finds the event's sound, which is
                            // played with the store's settings.
                            const int code = current()->data(0, CodeRole).toInt();
                            for (const SoundEventChoice& event : soundEventChoices)
                                if (event.code == code)
                                    playSound(m_store, m_context.stats.sound, event.sound, true);
                        }),
        addDialogButton(page, buttons, "Stop sound", "stopSoundButton",
                        [this] { playSound(m_store, m_context.stats.sound, SilentSound, true); }),
    };
    buttons->addStretch();
    // No sound is selected yet, so all four buttons start disabled.
    for (QPushButton* button : m_soundButtons)
        button->setEnabled(false);

    auto* row = new QHBoxLayout;
    row->addWidget(m_soundsTree, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_soundsEnabledCheck);
    layout->addLayout(row);
    return page;
}

// ---- loading and collecting -----------------------------------------------------------------------

void CustomizeDialog::load(const PreferenceSet& set)
{
    for (const auto& [which, check] : m_checks) {
        // Signals are blocked so that filling the checks does not run their toggled handlers, such
        // as showEffect and refreshSamples, while the dialog is only half loaded.
        const QSignalBlocker quiet(check);
        check->setChecked(set[which]);
    }
    m_cardSet = set.cardSet;
    m_cardSize = set.cardSize;
    {
        const QSignalBlocker quiet(m_fitCardsCheck);
        // Blocked so the toggled handler does not change m_cardSet or m_cardSize, which were just
        // read from the set.
        m_fitCardsCheck->setChecked(m_cardSize == FitCardSize);
    }
    markChosenCardSet();

    m_back = set.backCard;
    // Only nodes with a parent are pictures. The blocker keeps the selection handler from
    // refreshing samples before the background is loaded.
    for (QTreeWidgetItemIterator it(m_cardBackTree); *it; ++it)
        if ((*it)->data(0, CodeRole).toInt() == m_back && (*it)->parent()) {
            const QSignalBlocker quiet(m_cardBackTree);
            m_cardBackTree->setCurrentItem(*it);
        }

    m_background = backgroundChoice(set.background, m_customColour);
    // A zero custom colour is replaced by the button face colour before its swatch is drawn.
    if (m_customColour == 0)
        m_customColour = storedColourOf(QApplication::palette().color(QPalette::Button));
    m_customColourNode->setIcon(0, swatch(qColourOf(m_customColour)));
    // selectBackgroundNode also sets the Colors button and the Fade switch for the chosen kind of
    // background.
    selectBackgroundNode(m_background);
    // Fading needs more than a palette of colours.
    if (m_context.ports.graphics.displayColourBits() <= 8)
        m_checks.at(Switch::FadeBackground)->setEnabled(false);

    m_speedSlider->setValue(speedPosition(set.speed));
    // A stored name that is not in the list gives index -1, leaving the combo with no current
    // item.
    m_winningAnimCombo->setCurrentIndex(
        m_winningAnimCombo->findText(fromProgramText(set.winningAnimation), Qt::MatchExactly));
    m_winningTimeEdit->setValue(set.winningTime);
    // Called directly because setCurrentIndex emits nothing when the index does not change.
    winningAnimationChanged();
    // The preview starts on the Shadowed effect.
    showEffect(Switch::CardsShadowed);

    {
        const QSignalBlocker quiet(m_soundsEnabledCheck);
        m_soundsEnabledCheck->setChecked(!set[Switch::SoundsEnabled]);
    }
    // The tree follows the stored switch. The check box's handler is blocked, so each event keeps
    // its own stored state instead of all being set at once.
    m_soundsTree->setEnabled(set[Switch::SoundsEnabled]);
    for (QTreeWidgetItemIterator it(m_soundsTree); *it; ++it) {
        const int code = (*it)->data(0, CodeRole).toInt();
        // An event's place in soundEventChoices is its index in set.sounds; nodes whose code
        // matches no event, such as the folders, are skipped.
        for (std::size_t i = 0; i < soundEventChoices.size(); ++i)
            if (soundEventChoices[i].code == code)
                setSoundOn(*it, set.sounds[i]);
    }
}

PreferenceSet CustomizeDialog::choices() const
{
    // Starting from m_set keeps every field that no control shows, such as the pointer and the
    // advanced options.
    PreferenceSet set = m_set;
    for (const auto& [which, check] : m_checks)
        set[which] = check->isChecked();
    set.cardSet = m_cardSet;
    set.cardSize = m_cardSize;
    set.backCard = m_back;
    set.background = backgroundSetting(m_background, m_customColour);
    set.speed = speedDelay(m_speedSlider->value());
    set.winningAnimation = programText(m_winningAnimCombo->currentText());
    // The spin box value is handed to winningTime as a decimal string.
    set.winningTime = winningTime(std::to_string(m_winningTimeEdit->value()));
    // The inverted check box gives back SoundsEnabled.
    set[Switch::SoundsEnabled] = !m_soundsEnabledCheck->isChecked();
    for (QTreeWidgetItemIterator it(m_soundsTree); *it; ++it) {
        const int code = (*it)->data(0, CodeRole).toInt();
        for (std::size_t i = 0; i < soundEventChoices.size(); ++i)
            if (soundEventChoices[i].code == code)
                set.sounds[i] = (*it)->data(0, SoundOnRole).toBool();
    }
    return set;
}

void CustomizeDialog::showPage(int page)
{
    // Out-of-range pages are clamped: a negative page opens General, and one past the end opens
    // Sounds.
    m_pages->setCurrentIndex(std::clamp(page, int(General), int(Sounds)));
}

// ---- samples ------------------------------------------------------------------------------------

void CustomizeDialog::pageEntered(int page)
{
    // Only these pages show samples; the others skip the drawing.
    if (page == Cards || page == Decks || page == Backgrounds)
        refreshSamples();
}

AppearanceContext CustomizeDialog::sampleContext(SessionStore& scratch) const
{
    const Ports& ports = m_context.ports;
    // The context paints into scratch, a copy of the store, so samples never change the real
    // session.
    return {scratch, m_config, ports.graphics, ports.messages, m_context.stats.resources, ports.random};
}

const CardPictures* CustomizeDialog::picturesOf(int cardSet, char cardSize, int back) const
{
    // The samples show the fit size's cards at the big size, which the sample boxes are made for.
    if (cardSize == FitCardSize)
        cardSize = 'B';
    // Set, size and back each go into the key, so every trio gets its own entry and different
    // backs do not share pictures.
    const std::string key = cardSetCode(cardSet, cardSize) + zeroPadded(back, 3);
    auto found = m_cardPictures.find(key);
    // On a miss, the pictures are loaded into a copy of the store with the card, size and back
    // fields set. The entry is kept for the dialog's life, so the returned pointer stays valid
    // across later lookups.
    if (found == m_cardPictures.end()) {
        SessionStore scratch = m_store;
        scratch.setText(Fld::Card, zeroPadded(cardSet, 3));
        scratch.setText(Fld::Card_Size, std::string(1, cardSize));
        scratch.setText(Fld::Back_Card, zeroPadded(back, 3));
        AppearanceContext context = sampleContext(scratch);
        auto pictures = std::make_unique<CardPictures>();
        loadCardPictures(context, *pictures);
        found = m_cardPictures.emplace(key, std::move(pictures)).first;
    }
    return found->second.get();
}

QImage CustomizeDialog::backgroundSample(QSize size) const
{
    QImage sample(size, QImage::Format_RGB32);
    // A customized background is tiled straight from its file; its stored Windows-1252 path is
    // converted before opening.
    if (m_background.code == BackgroundCode::Customized) {
        QPainter p(&sample);
        p.drawTiledPixmap(sample.rect(), QPixmap(fromPath(cp1252ToUtf8(m_background.customizedPath))));
        return sample;
    }
    SessionStore scratch = m_store;
    // Other backgrounds are painted by the engine from the current choices applied to a store
    // copy; the customized path is cleared because the choice here is not a customized one.
    PreferenceSet set = choices();
    set.background.customizedPath.clear();
    applyLook(set, scratch);
    AppearanceContext context = sampleContext(scratch);
    const std::unique_ptr<Bitmap> buffer = m_context.ports.graphics.createBitmap(size.width(), size.height());
    paintBackground(context, *buffer, {.fadeHeight = size.height()});
    return imageOf(*buffer);
}

void CustomizeDialog::refreshSamples()
{
    // backForSize picks the back drawn with this card size, and the name shown is that of the back
    // actually drawn.
    const int back = backForSize(m_cardSize, m_back);
    const CardPictures* pictures = picturesOf(m_cardSet, m_cardSize, back);
    // Cards overlap by half a width, and the row is centred. Example: three faces and a back of
    // 70-pixel cards give a step of 35 and a row 70 + 3 x 35 = 175 wide, starting at (300 - 175) /
    // 2 = 62 in the Cards sample.
    const auto drawCards = [&](QSize size, std::initializer_list<int> cards, bool withBack) {
        QImage sample = backgroundSample(size);
        QPainter p(&sample);
        const int cardWidth = pictures->size().width;
        const int count = int(cards.size()) + (withBack ? 1 : 0);
        const int step = cardWidth / 2;
        int x = (size.width() - cardWidth - step * (count - 1)) / 2;
        const int y = (size.height() - pictures->size().height) / 2;
        for (int card : cards) {
            // A missing face is skipped, and its place in the row shows background.
            if (const Bitmap* face = pictures->face(card))
                p.drawImage(x, y, imageOf(*face));
            x += step;
        }
        if (withBack && pictures->back())
            p.drawImage(x, y, imageOf(*pictures->back()));
        return QPixmap::fromImage(sample);
    };
    constexpr int AceOfHearts = 1, KingOfSpades = 52, QueenOfDiamonds = 25;
    m_cardSample->setPixmap(drawCards(CardSampleSize, {AceOfHearts, QueenOfDiamonds, KingOfSpades}, true));
    // The Decks sample is the back alone, centred.
    m_backSample->setPixmap(drawCards(BackSampleSize, {}, true));
    m_backName->setText(fromProgramText(nameOf(assets::cardBacks, back)));
    m_backgroundSample->setPixmap(QPixmap::fromImage(backgroundSample(BackgroundSampleSize)));
    // Folders have no name of a background to show.
    const QTreeWidgetItem* node = m_backgroundTree->currentItem();
    // No current node counts as a folder.
    const int code = node ? node->data(0, CodeRole).toInt() : BackgroundCode::Folder;
    m_backgroundName->setText(code > 0 || code == BackgroundCode::Customized ? node->text(0) : QString());
}

// ---- cards and backs ----------------------------------------------------------------------------

void CustomizeDialog::markChosenCardSet()
{
    // The fit size shows the big set's picture.
    const char shown = m_cardSize == FitCardSize ? 'B' : m_cardSize;
    // Only the matching picture gets the frame; a set and size matching none leave all six
    // unframed.
    for (CardSetPicture* picture : m_cardSetPictures)
        picture->setChosen(picture->choice.set == m_cardSet && picture->choice.size == shown);
}

bool CustomizeDialog::chooseCardSet(const std::string& code)
{
    for (CardSetPicture* picture : m_cardSetPictures) {
        if (cardSetCode(picture->choice.set, picture->choice.size) != code)
            continue;
        m_cardSet = picture->choice.set;
        // A big set keeps the fit size while it is chosen; the medium set is a size of its own.
        const bool fit = m_fitCardsCheck->isChecked() && picture->choice.size == 'B';
        m_cardSize = fit ? FitCardSize : picture->choice.size;
        {
            // Blocked so the toggled handler does not run again with the size just set.
            const QSignalBlocker quiet(m_fitCardsCheck);
            m_fitCardsCheck->setChecked(fit);
        }
        markChosenCardSet();
        refreshSamples();
        // Returns false for a code matching none of the six pictures, changing nothing.
        return true;
    }
    return false;
}

bool CustomizeDialog::chooseBack(int back)
{
    for (QTreeWidgetItemIterator it(m_cardBackTree); *it; ++it)
        if ((*it)->parent() && (*it)->data(0, CodeRole).toInt() == back) {
            // Setting the current item fires the tree's handler, which records the back and
            // refreshes the samples.
            m_cardBackTree->setCurrentItem(*it);
            return true;
        }
    return false;
}

// ---- backgrounds --------------------------------------------------------------------------------

void CustomizeDialog::fillCustomizedFolder()
{
    // The folder is rebuilt from scratch each time, so node indexes always match the list stored
    // in the configuration.
    qDeleteAll(m_customizedFolder->takeChildren());
    const std::vector<std::string> texts = readCustomBackgrounds(m_config);
    const QIcon picture = style()->standardIcon(QStyle::SP_FileIcon);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QTreeWidgetItem* node =
            addNode(m_customizedFolder, m_backgroundTree, fromProgramText(texts[i]), BackgroundCode::Customized);
        node->setData(0, IndexRole, int(i));
        node->setIcon(0, picture);
    }
    // An empty list gets a placeholder node, which a double-click turns into Add.
    if (texts.empty())
        addNode(m_customizedFolder, m_backgroundTree, QStringLiteral("(Double click to customize)"),
                BackgroundCode::CustomizedPlaceholder);
    m_customizedFolder->setExpanded(true);
}

void CustomizeDialog::selectBackgroundNode(const BackgroundChoice& choice)
{
    // Blocked so this selection does not run backgroundSelected, which itself calls here.
    const QSignalBlocker quiet(m_backgroundTree);
    QTreeWidgetItem* found = nullptr;
    // The first match wins, and a customized node must also match the stored path.
    for (QTreeWidgetItemIterator it(m_backgroundTree); *it && !found; ++it) {
        const int code = (*it)->data(0, CodeRole).toInt();
        if (code != choice.code)
            continue;
        if (code == BackgroundCode::Customized
            && backgroundPath(programText((*it)->text(0))) != choice.customizedPath)
            continue;
        // The default background shows as the "Colors" folder.
        if (code == BackgroundCode::Folder && (*it)->text(0) != QLatin1String("Colors"))
            continue;
        found = *it;
    }
    // With no match, the tree is left without a current item.
    m_backgroundTree->setCurrentItem(found);
    if (found)
        m_backgroundTree->scrollToItem(found);
    // Colour backgrounds are the custom colour and the codes above LastPicture. Only they allow
    // fading, and only on displays with more than 8 bits of colour; Colors... is available only
    // for the custom colour.
    const bool colour = choice.code == BackgroundCode::CustomColour || choice.code > BackgroundCode::LastPicture;
    m_colorsButton->setEnabled(choice.code == BackgroundCode::CustomColour);
    m_checks.at(Switch::FadeBackground)->setEnabled(colour && m_context.ports.graphics.displayColourBits() > 8);
}

void CustomizeDialog::backgroundSelected(QTreeWidgetItem* item, QTreeWidgetItem*)
{
    if (!item)
        return;
    // The choice is the node's code; a customized node also carries the full path built from its
    // caption.
    BackgroundChoice choice{item->data(0, CodeRole).toInt(), {}};
    if (choice.code == BackgroundCode::Customized) {
        choice.customizedPath = backgroundPath(programText(item->text(0)));
        // A customized picture is checked before it becomes the choice; a missing or unusable file
        // is reported, and the selection jumps back to the previous choice.
        if (const std::string problem = pictureProblem(cp1252ToUtf8(choice.customizedPath)); !problem.empty()) {
            // The background chosen before stays chosen.
            m_context.ports.messages.information(problem);
            selectBackgroundNode(m_background);
            return;
        }
    }
    m_background = choice;
    selectBackgroundNode(m_background);
    refreshSamples();
}

bool CustomizeDialog::chooseBackground(int code, int customizedIndex)
{
    for (QTreeWidgetItemIterator it(m_backgroundTree); *it; ++it) {
        const bool customized = code == BackgroundCode::Customized;
        // A customized background must also match by its list position; other codes match by code
        // alone.
        if ((*it)->data(0, CodeRole).toInt() == code
            && (!customized || (*it)->data(0, IndexRole).toInt() == customizedIndex)) {
            // Selecting runs backgroundSelected, which checks and records the choice.
            m_backgroundTree->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

std::string CustomizeDialog::pictureProblem(const std::string& utf8Path) const
{
    // The checks run in order and return the first problem found: existence, readability, format,
    // header size, then the size limit. The path is shown to the player with native separators, as
    // program text.
    const QString path = fromPath(utf8Path);
    const QFileInfo file(path);
    const std::string shown = programText(QDir::toNativeSeparators(path));
    if (!file.exists())
        return "Customized background image not found: " + shown;
    if (!file.isFile() || !file.isReadable())
        return "The picture cannot be read: " + shown;
    QImageReader reader(path);
    if (!reader.canRead())
        return "This file is not a picture: " + shown;
    // The reader refuses to measure a picture whose header it distrusts, among them those far too
    // large to be decoded.
    const QSize size = reader.size();
    if (!size.isValid())
        return "This picture is damaged or too large to be shown: " + shown;
    // Either side over the limit refuses the picture, and the message names its size and the
    // limit.
    if (size.width() > MaxBackgroundSide || size.height() > MaxBackgroundSide)
        return "This picture is too large for a background (" + std::to_string(size.width()) + " x "
            + std::to_string(size.height()) + " pixels; at most " + std::to_string(MaxBackgroundSide) + " x "
            + std::to_string(MaxBackgroundSide) + "): " + shown;
    return {};
}

void CustomizeDialog::chooseColour()
{
    const QColor shown = qColourOf(m_customColour);
    // The platform dialog opens on the current custom colour; cancelling it changes nothing.
    if (const std::optional<Colour> chosen =
            m_context.ports.dialogs.chooseColour(rgb(shown.red(), shown.green(), shown.blue()))) {
        // Choosing a colour also makes the custom colour the background and redraws the samples.
        m_customColour = long(toStoredColour(*chosen));
        m_customColourNode->setIcon(0, swatch(qColourOf(m_customColour)));
        m_background = {BackgroundCode::CustomColour, {}};
        refreshSamples();
    }
}

void CustomizeDialog::addBackground()
{
    // The file dialog opens in the program folder the first time, and afterwards in the folder of
    // the last pick, even when that pick was refused.
    const std::string start = m_lastPictureFolder.empty() ? m_context.programDir : m_lastPictureFolder;
    const std::optional<std::string> chosen = m_context.ports.dialogs.openPicture(start);
    if (!chosen)
        return;
    m_lastPictureFolder = std::filesystem::path(*chosen).parent_path().string();
    MessageBoxes& messages = m_context.ports.messages;
    // The path must be storable before the picture is looked at; the message is followed by the
    // path as program text.
    if (const std::string problem = unstorableBackgroundPath(*chosen); !problem.empty()) {
        messages.information(problem + programText(fromPath(*chosen)));
        return;
    }
    if (const std::string problem = pictureProblem(*chosen); !problem.empty()) {
        messages.information(problem);
        return;
    }
    // addCustomBackground returns the new entry's index, or nothing when the configuration could
    // not be written.
    const std::optional<int> index = addCustomBackground(m_config, *utf8ToCp1252(*chosen));
    if (!index) {
        messages.information("The background could not be added to " + m_config.path() + ".");
        return;
    }
    // The folder is rebuilt and the new entry selected by its index, which makes it the choice
    // through backgroundSelected.
    fillCustomizedFolder();
    if (!chooseBackground(BackgroundCode::Customized, *index))
        messages.information("Node not found");
}

void CustomizeDialog::deleteBackground()
{
    const QTreeWidgetItem* item = m_backgroundTree->currentItem();
    if (!item || item->data(0, CodeRole).toInt() != BackgroundCode::Customized)
        return;
    MessageBoxes& messages = m_context.ports.messages;
    // Nothing changes unless the player confirms.
    if (!messages.warningYesNo("Are you sure you want to delete this background?"))
        return;
    // The path is taken while the node still exists, because fillCustomizedFolder below destroys
    // it.
    const std::string deleted = backgroundPath(programText(item->text(0)));
    if (!removeCustomBackground(m_config, item->data(0, IndexRole).toInt())) {
        messages.information("The background could not be deleted from " + m_config.path() + ".");
        return;
    }
    // The deleted picture is no longer a choice; the list's first one is, or the default.
    if (m_background.code == BackgroundCode::Customized && m_background.customizedPath == deleted)
        m_background = {BackgroundCode::Folder, {}};
    fillCustomizedFolder();
    if (!chooseBackground(BackgroundCode::Customized, 0))
        selectBackgroundNode(m_background);
    refreshSamples();
}

bool CustomizeDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The Delete key on the background tree is consumed, so the tree never sees it.
    if (watched == m_backgroundTree && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteBackground();
        return true;
    }
    // Only widgets this dialog filters reach here, the background tree and the three effect
    // checks, so focusing an effect check shows its preview.
    if (event->type() == QEvent::FocusIn)
        for (const auto& [which, check] : m_checks)
            if (check == watched)
                showEffect(which);
    return QDialog::eventFilter(watched, event);
}

// ---- animations and sounds ----------------------------------------------------------------------

void CustomizeDialog::showEffect(Switch effect)
{
    const bool on = m_checks.at(effect)->isChecked();
    // The animated strip plays only while Animated is the effect shown and is checked.
    m_animatedYes->setPlay(effect == Switch::CardsAnimate && on);
    if (effect == Switch::CardsAnimate) {
        // Animated shows the playing strip when on and the Animated_No strip when off.
        m_effectPreview->setCurrentIndex(on ? 1 : 2);
        return;
    }
    // The other two effects show a still picture from the resources; a missing picture keeps the
    // previous one.
    const char* name = effect == Switch::CardsShadowed ? (on ? "CARD_WITH_SHADOW" : "CARD_WITHOUT_SHADOW")
                                                       : (on ? "CARD_IRR_PILES_YES" : "CARD_IRR_PILES_NO");
    if (const std::unique_ptr<Bitmap> picture = m_context.stats.resources.bitmap(name))
        m_effectPicture->setPixmap(pixmapOf(*picture));
    m_effectPreview->setCurrentIndex(0);
}

void CustomizeDialog::winningAnimationChanged()
{
    // Choosing no winning animation disables the time; Preview also needs the caller's
    // previewWinning callback.
    const bool none = m_winningAnimCombo->currentText() == fromProgramText(NoWinningAnimation);
    m_winningTimeEdit->setEnabled(!none);
    m_previewButton->setEnabled(!none && m_context.previewWinning);
}

void CustomizeDialog::soundSelected()
{
    const QTreeWidgetItem* item = m_soundsTree->currentItem();
    // Folders and an empty selection disable every button. An event enables Enable or Disable
    // according to its state, and always enables Play and Stop.
    const bool event = item && item->data(0, CodeRole).toInt() != SoundFolderCode;
    const bool on = event && item->data(0, SoundOnRole).toBool();
    m_soundButtons[0]->setEnabled(event && !on);
    m_soundButtons[1]->setEnabled(event && on);
    m_soundButtons[2]->setEnabled(event);
    m_soundButtons[3]->setEnabled(event);
}

void CustomizeDialog::setSoundOn(QTreeWidgetItem* item, bool on)
{
    if (!item || item->data(0, CodeRole).toInt() == SoundFolderCode)
        return;
    // The on state lives in the node's data and shows as a volume icon, and the buttons follow it
    // at once.
    item->setData(0, SoundOnRole, on);
    item->setIcon(0, on ? style()->standardIcon(QStyle::SP_MediaVolume) : QIcon());
    soundSelected();
}

void CustomizeDialog::allSoundsDisabled(bool disabled)
{
    m_soundsTree->setEnabled(!disabled);
    // Every event is set on or off together, so enabling all sounds again turns each one on,
    // whatever it was before.
    for (QTreeWidgetItemIterator it(m_soundsTree); *it; ++it)
        setSoundOn(*it, !disabled);
    // While sounds are disabled no button is available; re-enabling lets the selection decide
    // again.
    if (disabled)
        for (QPushButton* button : m_soundButtons)
            button->setEnabled(false);
    else
        soundSelected();
}

// ---- closing ------------------------------------------------------------------------------------

void CustomizeDialog::requestPreview()
{
    // PreviewRequested is neither Accepted nor Rejected, so done neither saves nor restores the
    // look; customizeDialog handles it.
    done(PreviewRequested);
}

void CustomizeDialog::apply()
{
    const PreferenceSet set = choices();
    // The look goes into the live store, so the table can be repainted with it before OK.
    applyLook(set, m_store);
    // The drawing reads the player's picture from CFG.DAT: it is there while the table is drawn,
    // and what was stored (or that nothing was) is put back afterwards.
    constexpr std::string_view Absent = "\n"; // no stored value holds a line break
    // The previous value is read with a sentinel for a missing key, so a key that did not exist is
    // deleted again rather than written empty.
    const std::string stored = m_config.readText(Preference, "Customized_Background", Absent);
    m_config.writeText(Preference, "Customized_Background", set.background.customizedPath);
    if (m_context.repaintTable)
        m_context.repaintTable();
    if (stored == Absent)
        m_config.deleteKey(Preference, "Customized_Background");
    else
        m_config.writeText(Preference, "Customized_Background", stored);
    // m_applied makes Cancel restore the look from opening.
    m_applied = true;
}

bool CustomizeDialog::save()
{
    const PreferenceSet set = choices();
    MessageBoxes& messages = m_context.ports.messages;
    // Switching to the medium cards from another size asks first; declining keeps the dialog open.
    if (set.cardSize == 'M' && m_lookAtOpening.cardSize != "M"
        && !messages.confirmOkCancel("You have selected the small sized cards.\rYou will play using a predefined "
                                     "deck set."))
        return false;
    std::string failedKey;
    // On a failed write, failedKey names the key, and the dialog stays open so the choices are not
    // lost.
    if (!writePreferenceSet(set, m_config, m_store, failedKey)) {
        messages.information("The preferences could not be written to " + m_config.path() + " (" + failedKey
                             + "). Nothing has been lost: correct the problem and press OK again.");
        return false;
    }
    // The caller's applyWindow runs only after everything has been written.
    if (m_context.applyWindow)
        m_context.applyWindow();
    return true;
}

void CustomizeDialog::done(int result)
{
    // OK closes the dialog only once save succeeds; a failed write or a declined confirmation
    // keeps it open.
    if (result == Accepted) {
        if (!save())
            return;
        if (m_context.repaintTable)
            m_context.repaintTable();
    } else if (result == Rejected && m_applied) {
        // Cancel after Apply puts back the look from opening; Cancel without Apply needs no
        // repaint.
        restoreLook(m_lookAtOpening, m_store);
        if (m_context.repaintTable)
            m_context.repaintTable();
    }
    QDialog::done(result);
}

void customizeDialog(CustomizeContext& context, int page, QWidget* parent)
{
    CustomizeDialog dialog(context, page, parent);
    // After each preview, the same dialog is shown again with its choices intact. The loop ends on
    // OK, on Cancel, or when the caller has no preview.
    while (dialog.exec() == CustomizeDialog::PreviewRequested && context.previewWinning) {
        // The animation runs at the speed being chosen; the session's own comes back after it.
        SessionStore& store = context.stats.store;
        // The session's speed is saved as text and set back after the preview, whatever the
        // preview returns.
        const std::string speed = store.text(Fld::Speed_Move_Card);
        const PreferenceSet set = dialog.choices();
        store.setText(Fld::Speed_Move_Card, std::to_string(set.speed));
        // The parent is repainted now that the dialog has closed, before the animation starts.
        if (parent)
            parent->repaint();
        const bool goOn = context.previewWinning(set.winningAnimation, set.winningTime);
        store.setText(Fld::Speed_Move_Card, speed);
        // previewWinning returning false ends everything as a Cancel, which, through done,
        // restores the look if Apply was used.
        if (!goOn) {
            dialog.reject();
            return;
        }
    }
}

} // namespace kst
