// The Customize dialog on the real main window: what OK, Apply and Cancel do to the table, to
// CFG.DAT and to the next start of the program, and the pictures a background must not be.

#include "MainWindowHarness.h"

#include "assets/PictureNames.h"
#include "engine/Moves.h"
#include "shell/CustomizeDialog.h"
#include "shell/PointersDialog.h"
#include "storage/CustomBackgrounds.h"
#include "storage/PreferenceSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace kst;

namespace {

// Game number handed to play() and on to startGame; play() treats 1 as the Freecell deal it
// already has.
constexpr int Klondike = 2;
// Background code which, chosen with fading off, the tests expect to paint the empty table (0, 0,
// 128), both at once and after a restart.
constexpr int NavyCode = 8388608;
// Back number whose picture the tests compare pixel for pixel with IMAGES/DB027.bmp from the
// program folder.
constexpr int HorseBack = 27;
// Background code that, once accepted, the store keeps in Background_bmp as its decimal text.
constexpr int WavesBackground = 276;

// A bitmap file whose header claims a picture of side x side pixels, 24 bits each, and holds
// only a few of its bytes: readers that trust the header would ask for gigabytes.
std::string hugeBitmapHeader(std::uint32_t side)
{
    // The bytes follow the Windows bitmap layout: a 14-byte file header starting with "BM", then a
    // 40-byte info header, 54 bytes in all.
    std::string bytes = "BM";
    // Appends v low byte first, as the bitmap format stores its numbers.
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes += char((v >> (8 * i)) & 0xff);
    };
    const auto put16 = [&](std::uint16_t v) {
        bytes += char(v & 0xff);
        bytes += char(v >> 8);
    };
    constexpr std::uint32_t HeaderBytes = 54, InfoBytes = 40, BitsPerPixel = 24;
    // Declared file size. For side 20000 it is 54 + 20000 * 20000 * 3 = 1,200,000,054, which still
    // fits in 32 bits; for 10000 it is 300,000,054.
    put32(HeaderBytes + side * side * 3);
    put32(0);
    // Offset of the pixel data, right after both headers.
    put32(HeaderBytes);
    put32(InfoBytes);
    // Width, then height, both side.
    put32(side);
    put32(side);
    // One colour plane, then 24 bits per pixel.
    put16(1);
    put16(BitsPerPixel);
    // Compression, image size, both resolutions, colours used and colours important, all zero.
    for (int i = 0; i < 6; ++i)
        put32(0);
    // Only 64 bytes of pixels follow, so the whole file is 118 bytes against the size its header
    // declares.
    bytes += std::string(64, '\x7f');
    return bytes;
}

QImage tableImage(MainWindow& window)
{
    // copy() gives a deep copy, so the snapshot keeps its pixels when the table repaints later.
    return window.tableWidget().picture().image().copy();
}

// A corner of the table that no pile of the deals used here reaches.
QPoint emptySpot(MainWindow& window)
{
    // 20 pixels in from the lower right corner of the table widget; the tests read the background
    // colour there.
    return {window.tableWidget().width() - 20, window.tableWidget().height() - 20};
}

} // namespace

class TstCustomize : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_harness.prepare()); }
    void init()
    {
        // Each test starts from a reset harness and a fresh temporary folder, so pictures written
        // by one test do not reach the next.
        m_harness.reset();
        m_pictures = std::make_unique<QTemporaryDir>();
    }
    void cleanup() { m_window.reset(); }

    void backAndBackgroundChosenInTheDialogRepaintTheTable();
    void cancelAfterApplyLeavesTableAndFilesAsTheyWere();
    void chosenPreferencesSurviveARestart();
    void picturesThatCannotBeBackgroundsAreRefused();
    void aBackgroundDeletedFromTheMiddleClosesTheGap();
    void smallCardsAskFirstAndTakeTheirOwnBack();
    void cardsThatFitTheWindowAreASwitchOfTheCardsPage();
    void aConfigurationThatCannotBeWrittenKeepsTheDialogOpen();
    void soundAndWinningAnimationControlsFollowTheirSwitches();
    void thePointerListStandsForTheStoredNumbers();
    void aPreviewPlaysAtTheChosenSpeedAndKeepsTheEdits();
    void aStoredPictureTooLargeToShowFallsBackToTheDefault();
    void thePreviewPlaysTheWinningAnimationOnTheTable();
    void undoSwitchedOffTakesEffectAtOnce();
    void screenshots();

private:
    MainWindow& play(int gameId, const char* name);
    // Runs `work` in the dialog opened on the page; the dialog is cancelled afterwards unless
    // `work` closed it.
    void inDialog(int page, const std::function<void(CustomizeDialog&)>& work);
    std::string picture(const char* name, QColor colour = Qt::red);
    std::string config() const
    {
        // Read in binary so the bytes compare exactly before and after; a missing file gives an
        // empty string.
        std::ifstream in(m_harness.dataDir() + "/CFG.DAT", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    test::MainWindowHarness m_harness;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<QTemporaryDir> m_pictures;
};

MainWindow& TstCustomize::play(int gameId, const char* name)
{
    // The assignment destroys the previous window, if any, before the new Freecell window is kept.
    m_window = m_harness.playFreecell();
    // QVERIFY returns from the function it sits in, which must return void; wrapped in a lambda, a
    // failure is recorded and only ends the lambda, while play() goes on to return its reference.
    [&] { QVERIFY(m_window); }();
    // The three animation fields are set to "N" in the window's store before any further game
    // starts.
    for (const Field animation : {Fld::Cards_Animate, Fld::Redeal_Animation, Fld::Deal_Animation})
        m_window->store().setText(animation, "N");
    // Any other game first leaves the Freecell deal, which the program asks about; the queued Ok
    // answers that question.
    if (gameId != 1) {
        m_harness.ports.messages.queueAnswer(Answer::Ok); // leave the Freecell deal
        [&] { QVERIFY(m_window->startGame(gameId, name, false)); }();
    }
    return *m_window;
}

// Through the main window: the preview paints the winning cards over the table, then the dialog
// comes back.
void TstCustomize::thePreviewPlaysTheWinningAnimationOnTheTable()
{
    play(1, "Freecell");
    // Deep copy, so the later comparison sees whether the preview left its mark on the table
    // picture.
    const QImage before = m_window->tableWidget().picture().image().copy();
    bool ranOnTheTable = false;
    bool shownAgain = false;
    // Once the dialog is back, it is cancelled.
    std::function<void()> back = [&] {
        // Runs from a timer: while no Customize dialog is the active modal widget, it schedules
        // itself again 100 ms later through the reference it captured to `back`; once the dialog
        // is back it is rejected, which ends inDialog.
        if (auto* again = qobject_cast<CustomizeDialog*>(QApplication::activeModalWidget())) {
            shownAgain = true;
            again->reject();
        } else {
            QTimer::singleShot(100, back);
        }
    };
    inDialog(CustomizeDialog::Animations, [&](CustomizeDialog& dialog) {
        dialog.findChild<QComboBox*>(QStringLiteral("winningAnimCombo"))->setCurrentIndex(4); // "Open order"
        dialog.findChild<QSpinBox*>(QStringLiteral("winningTimeEdit"))->setValue(1);
        // Both timers are armed before the click, so they fire during the preview: at 300 ms the
        // window should be animating, and from 500 ms on `back` waits for the dialog.
        QTimer::singleShot(300, [&] { ranOnTheTable = m_window->animating(); });
        QTimer::singleShot(500, back);
        dialog.findChild<QPushButton*>(QStringLiteral("previewButton"))->click();
    });
    // The flag is set only by `back`, so this waits, up to five seconds, until the dialog has been
    // shown again.
    QTRY_VERIFY_WITH_TIMEOUT(shownAgain, 5000);
    QVERIFY(ranOnTheTable);
    QVERIFY(m_window->tableWidget().picture().image() != before);
}

void TstCustomize::undoSwitchedOffTakesEffectAtOnce()
{
    play(1, "Freecell");
    GameSession& session = m_window->session();
    QVERIFY(session.play(legalMoves(session.game()).front(), MoveOrigin::Clicked));
    auto* undo = m_window->findChild<QAction*>(QStringLiteral("undoAction"));
    QVERIFY(undo->isEnabled());
    // onModal runs the first lambda on the Advanced dialog that the second lambda opens from the
    // General page.
    inDialog(CustomizeDialog::General, [](CustomizeDialog& dialog) {
        test::onModal(
            [](QDialog& advanced) {
                const auto choices =
                    advanced.findChild<QGroupBox*>(QStringLiteral("undoGroup"))->findChildren<QRadioButton*>();
                // The third radio button of the undo group; its stored value is "2", as checked
                // below.
                choices.at(2)->click(); // "Di&sable"
                advanced.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            },
            [&dialog] { dialog.findChild<QPushButton*>(QStringLiteral("advancedButton"))->click(); });
        // OK writes the choice; the undo action is checked right after, with no restart.
        dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    QCOMPARE(m_window->store().text(Fld::Undo_Enabled), std::string("2"));
    QVERIFY(!undo->isEnabled());
}

// onModal takes the handler for the dialog that opens and the call that opens it; here the call is
// the window's customize() on the given page.
void TstCustomize::inDialog(int page, const std::function<void(CustomizeDialog&)>& work)
{
    test::onModal(
        [&](QDialog& dialog) {
            auto* customize = qobject_cast<CustomizeDialog*>(&dialog);
            // A failure returns from the handler before `work` runs.
            QVERIFY(customize);
            work(*customize);
        },
        [&] { m_window->customize(page); });
}

std::string TstCustomize::picture(const char* name, QColor colour)
{
    // A small plain picture, red by default, which the tests expect to fill the table when chosen
    // as background.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = m_pictures->filePath(QString::fromLatin1(name));
    // Same lambda wrap as in play(), since this function returns a value; the path is returned
    // even if the save fails.
    [&] { QVERIFY(image.save(path, "BMP")); }();
    return path.toStdString();
}

void TstCustomize::backAndBackgroundChosenInTheDialogRepaintTheTable()
{
    MainWindow& window = play(Klondike, "Klondike");
    m_harness.ports.messages.clear();
    const QImage before = tableImage(window);
    // Centre of the stock pile in table coordinates, where the back of its top card shows.
    const Rect stock = window.table().pileArea(StockPile);
    const QPoint stockMiddle(stock.x + stock.width / 2, stock.y + stock.height / 2);
    const QImage horse(QStringLiteral(KST_PROGRAM_DIR "/IMAGES/DB027.bmp"));
    QVERIFY(!horse.isNull());
    // The stock's centre must not already match the horse picture's centre, or the comparison
    // after the change would prove nothing.
    QVERIFY(before.pixel(stockMiddle) != horse.pixel(stock.width / 2, stock.height / 2));

    inDialog(CustomizeDialog::Decks, [&](CustomizeDialog& dialog) {
        QVERIFY(dialog.chooseBack(HorseBack));
        dialog.accept();
    });
    const QImage withHorse = tableImage(window);
    // The back is compared at the same offset from the pile's corner inside the picture file.
    QCOMPARE(withHorse.pixel(stockMiddle), horse.pixel(stock.width / 2, stock.height / 2));
    // Changing the back leaves the background where no pile is.
    QCOMPARE(withHorse.pixel(emptySpot(window)), before.pixel(emptySpot(window)));

    inDialog(CustomizeDialog::Backgrounds, [&](CustomizeDialog& dialog) {
        QVERIFY(dialog.chooseBackground(NavyCode));
        // With fading off, the spot shows the code's plain colour, compared below.
        dialog.findChild<QCheckBox*>(QStringLiteral("fadeBackgroundCheck"))->setChecked(false);
        dialog.accept();
    });
    const QImage onNavy = tableImage(window);
    QCOMPARE(QColor(onNavy.pixel(emptySpot(window))), QColor(0, 0, 128));
    QCOMPARE(onNavy.pixel(stockMiddle), withHorse.pixel(stockMiddle));
    // Neither dialog told the player anything; the messages were cleared after the deal started.
    QCOMPARE(m_harness.ports.messages.shown().size(), std::size_t(0));
}

void TstCustomize::cancelAfterApplyLeavesTableAndFilesAsTheyWere()
{
    MainWindow& window = play(Klondike, "Klondike");
    // One picture of the player's own is stored first, so Customized index 0 exists for the dialog
    // to choose.
    QVERIFY(addCustomBackground(window.config(), picture("good.bmp")));
    const QImage before = tableImage(window);
    const std::string configBefore = config();
    const TableLook lookBefore = currentLook(window.store());
    // Four snapshots: the table picture, the bytes of CFG.DAT, the current look and the preference
    // set read back from store and file.
    const PreferenceSet setBefore = readPreferenceSet(window.store(), window.config());

    inDialog(CustomizeDialog::General, [&](CustomizeDialog& dialog) {
        // Every page changed: every switch turned over, a card set, a back, a picture of one's
        // own, the speed, the winning animation.
        for (QCheckBox* check : dialog.findChildren<QCheckBox*>())
            check->setChecked(!check->isChecked());
        QVERIFY(dialog.chooseCardSet("002B"));
        QVERIFY(dialog.chooseBack(HorseBack));
        QVERIFY(dialog.chooseBackground(BackgroundCode::Customized, 0));
        dialog.findChild<QSlider*>(QStringLiteral("speedSlider"))->setValue(1);
        dialog.findChild<QComboBox*>(QStringLiteral("winningAnimCombo"))->setCurrentIndex(3);
        // The choices must really differ, or the restore checked below would hold trivially.
        QVERIFY(dialog.choices() != setBefore);
        // Apply writes and repaints at once: the table now shows the red picture.
        dialog.apply();
        QVERIFY(tableImage(window) != before);
        QCOMPARE(QColor(tableImage(window).pixel(emptySpot(window))), QColor(Qt::red));
        // Cancel after Apply must undo what Apply did; all four snapshots are compared, CFG.DAT
        // byte for byte.
        dialog.reject();
    });
    QCOMPARE(tableImage(window), before);
    QCOMPARE(currentLook(window.store()), lookBefore);
    QCOMPARE(readPreferenceSet(window.store(), window.config()), setBefore);
    QCOMPARE(config(), configBefore);
}

void TstCustomize::chosenPreferencesSurviveARestart()
{
    play(1, "Freecell");
    PreferenceSet chosen;
    inDialog(CustomizeDialog::Cards, [&](CustomizeDialog& dialog) {
        QVERIFY(dialog.chooseCardSet("004B"));
        QVERIFY(dialog.chooseBack(HorseBack));
        QVERIFY(dialog.chooseBackground(NavyCode));
        for (const char* name : {"fadeBackgroundCheck", "toolbarLargeIconsCheck", "showScoreCheck", "shadowedCheck",
                                 "doubleTableausCheck", "pilesSizeCheck"}) {
            auto* check = dialog.findChild<QCheckBox*>(QLatin1String(name));
            QVERIFY2(check, name);
            check->setChecked(!check->isChecked());
        }
        // Slider position 5, which after the restart shows in Speed_Move_Card as "0".
        dialog.findChild<QSlider*>(QStringLiteral("speedSlider"))->setValue(5);
        dialog.findChild<QComboBox*>(QStringLiteral("winningAnimCombo"))->setCurrentIndex(4);
        // Taken before accept, so the comparisons check that OK stored exactly what the dialog
        // held.
        chosen = dialog.choices();
        dialog.accept();
    });
    QCOMPARE(readPreferenceSet(m_window->store(), m_window->config()), chosen);
    // The toolbar and score panel follow their switches without a restart.
    QVERIFY(m_window->findChild<QWidget*>(QStringLiteral("largeToolbar"))->isVisible()); // the large toolbar at once
    QVERIFY(!m_window->findChild<QWidget*>(QStringLiteral("scorePanel"))->isVisible());

    // The old window goes before the session restarts; the new window then reads everything back
    // from store and CFG.DAT.
    m_window.reset();
    m_harness.restartSession();
    m_window = m_harness.playFreecell();
    QVERIFY(m_window);
    QCOMPARE(readPreferenceSet(m_window->store(), m_window->config()), chosen);
    QCOMPARE(m_window->store().text(Fld::Speed_Move_Card), std::string("0"));
    QCOMPARE(QColor(tableImage(*m_window).pixel(emptySpot(*m_window))), QColor(0, 0, 128));
    const QImage horse(QStringLiteral(KST_PROGRAM_DIR "/IMAGES/DB027.bmp"));
    // The back the table loaded is compared at its centre with the centre of the horse file.
    const Bitmap* back = m_window->table().pictures().back();
    QVERIFY(back);
    QCOMPARE(QColor(back->pixel(back->width() / 2, back->height() / 2)),
             QColor(horse.pixel(horse.width() / 2, horse.height() / 2)));
    QVERIFY(m_window->findChild<QWidget*>(QStringLiteral("largeToolbar"))->isVisible());
}

void TstCustomize::picturesThatCannotBeBackgroundsAreRefused()
{
    play(1, "Freecell");
    const QString dir = m_pictures->path();
    // Writes the bytes and returns the path; the temporary stream is closed at the end of the
    // statement, before the path is used.
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(m_pictures->filePath(QLatin1String(name)).toStdString(), std::ios::binary) << bytes;
        return m_pictures->filePath(QLatin1String(name)).toStdString();
    };
    // A folder whose name looks like a picture: the path exists but cannot be read as a file.
    std::filesystem::create_directory(m_pictures->filePath(QStringLiteral("folder.bmp")).toStdString());
    struct Case {
        std::string path;
        const char* message; // the start of what the player is told
    };
    // Each case is a path the file dialog hands back and the start of the one message it must
    // bring; the two oversized headers differ only in side, 20000 against 10000, and bring
    // different messages.
    const Case cases[] = {
        {(dir + QStringLiteral("/gone.bmp")).toStdString(), "Customized background image not found"},
        {write("text.bmp", "not a picture at all"), "This file is not a picture"},
        {write("huge.bmp", hugeBitmapHeader(20000)), "This picture is damaged or too large to be shown"},
        {write("large.bmp", hugeBitmapHeader(10000)), "This picture is too large for a background (10000 x 10000"},
        {m_pictures->filePath(QStringLiteral("folder.bmp")).toStdString(), "The picture cannot be read"},
        {picture("sea (1).bmp"), "The name of this picture or of its folder holds a bracket"},
        {picture("sea\nside.bmp"), "The name of this picture holds a line break"},
    };
    inDialog(CustomizeDialog::Backgrounds, [&](CustomizeDialog& dialog) {
        // Kept so that every refusal can be checked to leave the background choice untouched.
        const BackgroundSetting before = dialog.choices().background;
        for (const Case& c : cases) {
            m_harness.ports.messages.clear();
            // The file dialog port returns this path on its next use, which addBackground makes.
            m_harness.ports.dialogs.queueFile(c.path);
            dialog.addBackground();
            const std::vector<std::string> told = m_harness.ports.messages.texts();
            QCOMPARE(told.size(), std::size_t(1));
            QVERIFY2(told.front().starts_with(c.message), told.front().c_str());
            // A refused picture is never added to the stored list.
            QVERIFY(readCustomBackgrounds(m_window->config()).empty());
            QCOMPARE(dialog.choices().background, before);
        }

        // A good picture is taken and chosen; gone from its folder later, it is refused when chosen
        // again, and the background chosen before stays.
        const std::string good = picture("good.bmp");
        // A good picture is added with no message and becomes the chosen background at once.
        m_harness.ports.messages.clear();
        m_harness.ports.dialogs.queueFile(good);
        dialog.addBackground();
        QVERIFY(m_harness.ports.messages.shown().empty());
        QCOMPARE(dialog.choices().background.customizedPath, good);
        QVERIFY(dialog.chooseBackground(WavesBackground));
        // Removed after it was stored, so only choosing it again finds it gone.
        std::filesystem::remove(good);
        QVERIFY(dialog.chooseBackground(BackgroundCode::Customized, 0));
        // The missing file brings one message and the choice stays on the waves background.
        QCOMPARE(m_harness.ports.messages.shown().size(), std::size_t(1));
        QCOMPARE(dialog.choices().background.bmp, std::to_string(WavesBackground));
        dialog.accept();
    });
    // After OK the store holds the waves code, not the removed picture.
    QCOMPARE(m_window->store().text(Fld::Background_bmp), std::to_string(WavesBackground));
}

void TstCustomize::aBackgroundDeletedFromTheMiddleClosesTheGap()
{
    play(1, "Freecell");
    const std::string first = picture("first.bmp"), second = picture("second.bmp"), third = picture("third.bmp");
    inDialog(CustomizeDialog::Backgrounds, [&](CustomizeDialog& dialog) {
        for (const std::string& path : {first, second, third}) {
            m_harness.ports.dialogs.queueFile(path);
            dialog.addBackground();
        }
        QVERIFY(dialog.chooseBackground(BackgroundCode::Customized, 1));
        dialog.deleteBackground(); // answered No: nothing goes
        // All three entries are still stored.
        QCOMPARE(readCustomBackgrounds(m_window->config()).size(), std::size_t(3));
        m_harness.ports.messages.queueAnswer(Answer::Yes);
        // Confirmed this time: the second entry goes and the choice falls back to the first.
        dialog.deleteBackground();
        QCOMPARE(dialog.choices().background.customizedPath, first);
        // The deletion is already written and stays after Cancel, as the file checks below show.
        dialog.reject();
    });
    ProfileFile& cfg = m_window->config();
    // Entries are renumbered with no gap: the third moves to Background001, and Background002 no
    // longer exists, so its default "none" comes back.
    QCOMPARE(cfg.readText(CustomBackgroundsSection, "Background000", ""), backgroundDisplayText(first));
    QCOMPARE(cfg.readText(CustomBackgroundsSection, "Background001", ""), backgroundDisplayText(third));
    QCOMPARE(cfg.readText(CustomBackgroundsSection, "Background002", "none"), std::string("none"));
}

// The fit size goes with the big sets: checked, the chosen set plays at it and keeps its back; the
// medium set is a size of its own and takes the switch off.
void TstCustomize::cardsThatFitTheWindowAreASwitchOfTheCardsPage()
{
    play(1, "Freecell");
    inDialog(CustomizeDialog::Cards, [&](CustomizeDialog& dialog) {
        auto* fit = dialog.findChild<QCheckBox*>(QStringLiteral("fitCardsCheck"));
        QVERIFY(fit);
        QVERIFY(!fit->isChecked());
        // The medium set is chosen first, then fit is switched on over it.
        QVERIFY(dialog.chooseCardSet("003M"));
        fit->setChecked(true); // the medium set's cards, at the fit size
        QVERIFY(dialog.chooseBack(HorseBack));
        dialog.accept();
        QVERIFY(!dialog.isVisible());
    });
    // Written to the Preference section: size letter F, card number assets::smallSizesCardSet, and
    // the horse back kept.
    QCOMPARE(m_window->config().readText("Preference", "Card_Size", ""), std::string("F"));
    QCOMPARE(m_window->config().readNumber("Preference", "Card", 0), long(assets::smallSizesCardSet));
    QCOMPARE(m_window->config().readNumber("Preference", "Back_Card", 0), long(HorseBack));
    QCOMPARE(m_window->table().pictures().sizeLetter(), 'F');
    // At the fit size the cards are wider than the 71 pixels of the big size.
    QVERIFY(m_window->table().pictures().tableSize().width > 71);

    inDialog(CustomizeDialog::Cards, [&](CustomizeDialog& dialog) {
        auto* fit = dialog.findChild<QCheckBox*>(QStringLiteral("fitCardsCheck"));
        // The switch comes back checked from the stored F size.
        QVERIFY(fit->isChecked());
        QVERIFY(dialog.chooseCardSet("003M"));
        // Choosing the medium set turns the switch off.
        QVERIFY(!fit->isChecked());
        QVERIFY(dialog.chooseCardSet("002B"));
        // On and off again leaves 002B at its big size, 71 x 96.
        fit->setChecked(true);
        fit->setChecked(false);
        dialog.accept();
    });
    QCOMPARE(m_window->config().readText("Preference", "Card_Size", ""), std::string("B"));
    QCOMPARE(m_window->table().pictures().tableSize(), (CardSize{71, 96}));
}

void TstCustomize::smallCardsAskFirstAndTakeTheirOwnBack()
{
    play(1, "Freecell");
    inDialog(CustomizeDialog::Cards, [&](CustomizeDialog& dialog) {
        QVERIFY(dialog.chooseBack(HorseBack));
        QVERIFY(dialog.chooseCardSet("003M"));
        dialog.accept(); // the question answered Cancel: the dialog stays, nothing written
        QVERIFY(dialog.isVisible());
        QCOMPARE(m_window->config().readText("Preference", "Card_Size", "none"), std::string("B")); // as it was
        // This time the question is answered Ok, so OK writes and closes.
        m_harness.ports.messages.queueAnswer(Answer::Ok);
        dialog.accept();
        QVERIFY(!dialog.isVisible());
    });
    // The horse chosen before is replaced by SmallSizesBack, "006" in the store.
    QCOMPARE(m_window->config().readNumber("Preference", "Back_Card", 0), long(SmallSizesBack));
    QCOMPARE(m_window->store().text(Fld::Back_Card), std::string("006"));
    QCOMPARE(m_window->table().pictures().sizeLetter(), 'M');
}

// OK tells that CFG.DAT could not take the choices and stays open with them, so that nothing is
// lost; once the file can be written again, OK writes them.
void TstCustomize::aConfigurationThatCannotBeWrittenKeepsTheDialogOpen()
{
    play(1, "Freecell");
    const std::filesystem::path cfg = m_harness.dataDir() + "/CFG.DAT";
    const std::filesystem::path aside = m_harness.dataDir() + "/CFG.DAT.aside";
    inDialog(CustomizeDialog::General, [&](CustomizeDialog& dialog) {
        dialog.findChild<QCheckBox*>(QStringLiteral("pilesSizeCheck"))->setChecked(true);
        // CFG.DAT is moved aside and a folder of the same name put in its place, so writing it
        // fails.
        std::filesystem::rename(cfg, aside);
        std::filesystem::create_directory(cfg); // in the way of every write
        m_harness.ports.messages.clear();
        dialog.accept();
        QVERIFY(dialog.isVisible());
        const std::vector<std::string> told = m_harness.ports.messages.texts();
        QCOMPARE(told.size(), std::size_t(1));
        QVERIFY2(told.front().starts_with("The preferences could not be written to "), told.front().c_str());
        // The store was not changed either: what failed to reach the file did not reach the
        // session.
        QCOMPARE(m_window->store().text(Fld::ShowPilesSize), std::string("N"));

        // With the folder removed and the file back, the same dialog's OK writes and closes,
        // keeping the switch set before the failure.
        std::filesystem::remove(cfg);
        std::filesystem::rename(aside, cfg);
        dialog.accept();
        QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(m_window->config().readText("Preference", "ShowPilesSize", "?"), std::string("Y"));
    QCOMPARE(m_window->store().text(Fld::ShowPilesSize), std::string("Y"));
}

void TstCustomize::soundAndWinningAnimationControlsFollowTheirSwitches()
{
    play(1, "Freecell");
    // Set before the dialog opens, so it starts with Redo's sound off.
    m_window->store().setText(Fld::Sounds_Redo, "N");
    inDialog(CustomizeDialog::Sounds, [&](CustomizeDialog& dialog) {
        auto* disableAll = dialog.findChild<QCheckBox*>(QStringLiteral("soundsEnabledCheck"));
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("soundsTree"));
        PreferenceSet set = dialog.choices();
        QVERIFY(!set.sounds[1]); // Redo, as stored
        // Checked, it turns SoundsEnabled off, greys out the tree and reports every event off.
        disableAll->setChecked(true);
        set = dialog.choices();
        QVERIFY(!set[Switch::SoundsEnabled]);
        QVERIFY(!tree->isEnabled());
        for (bool on : set.sounds)
            QVERIFY(!on);
        // Unchecked again, every event comes back on, Redo included, whatever was stored before.
        disableAll->setChecked(false);
        set = dialog.choices();
        QVERIFY(set[Switch::SoundsEnabled]);
        for (bool on : set.sounds)
            QVERIFY(on); // every single event again, Redo too

        auto* animation = dialog.findChild<QComboBox*>(QStringLiteral("winningAnimCombo"));
        auto* time = dialog.findChild<QWidget*>(QStringLiteral("winningTimeEdit"));
        // The last entry is "(None)": it disables the time and the preview button; the entry at
        // index 1 enables the time again.
        animation->setCurrentIndex(animation->count() - 1);
        QCOMPARE(animation->currentText(), QStringLiteral("(None)"));
        QVERIFY(!time->isEnabled());
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("previewButton"))->isEnabled());
        animation->setCurrentIndex(1);
        QVERIFY(time->isEnabled());
    });
}

void TstCustomize::thePointerListStandsForTheStoredNumbers()
{
    play(1, "Freecell");
    // The system's arrow shows as the large arrow; each shape stores 10 + its place; none, 0.
    const std::pair<int, int> cases[] = {{0, 11}, {10, 10}, {13, 13}, {15, 15}, {42, 0}};
    for (const auto& [stored, shown] : cases) {
        // Each dialog is built and read without being shown.
        PointersDialog dialog(m_window->appContext(), stored);
        QCOMPARE(dialog.pointer(), shown);
    }
}

// The preview closes the dialog, plays the chosen animation at the chosen speed, and shows the
// dialog again as the player left it; the session's speed is its own again afterwards.
void TstCustomize::aPreviewPlaysAtTheChosenSpeedAndKeepsTheEdits()
{
    play(1, "Freecell");
    SessionStore& store = m_window->store();
    const std::string speedBefore = store.text(Fld::Speed_Move_Card);
    // What each preview received: the pattern, the seconds, and the store's speed at the moment of
    // the call.
    struct Played {
        std::string pattern;
        int seconds;
        std::string speed;
    };
    std::vector<Played> played;
    bool editsKept = false;
    // A context of its own built from the window's parts; its last member is the preview callback,
    // which here records the call and returns true, so the dialog is shown again.
    CustomizeContext context{m_window->appContext(), m_window->ports(), m_harness.programDir(), {}, {},
                             [&](const std::string& pattern, int seconds) {
                                 played.push_back({pattern, seconds, store.text(Fld::Speed_Move_Card)});
                                 // Shown again: the edits are there; then the player cancels.
                                 QTimer::singleShot(0, [&] {
                                     auto* dialog = qobject_cast<CustomizeDialog*>(QApplication::activeModalWidget());
                                     QVERIFY(dialog);
                                     editsKept = dialog->choices()[Switch::ShowPilesSize]
                                         && dialog->choices().winningAnimation == "Festoons";
                                     dialog->reject();
                                 });
                                 return true;
                             }};
    test::onModal(
        [&](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("pilesSizeCheck"))->setChecked(true);
            // Index 1 is the pattern the callback receives as "Festoons".
            dialog.findChild<QComboBox*>(QStringLiteral("winningAnimCombo"))->setCurrentIndex(1);
            dialog.findChild<QSpinBox*>(QStringLiteral("winningTimeEdit"))->setValue(40);
            dialog.findChild<QSlider*>(QStringLiteral("speedSlider"))->setValue(5);
            dialog.findChild<QPushButton*>(QStringLiteral("previewButton"))->click();
        },
        [&] { customizeDialog(context, CustomizeDialog::Animations, m_window.get()); });
    QCOMPARE(played.size(), std::size_t(1));
    QCOMPARE(played.front().pattern, std::string("Festoons"));
    QCOMPARE(played.front().seconds, 40);
    // The chosen speed is in the store while the preview runs.
    QCOMPARE(played.front().speed, std::string("0"));
    QVERIFY(editsKept);
    QCOMPARE(store.text(Fld::Speed_Move_Card), speedBefore);
    QCOMPARE(store.text(Fld::ShowPilesSize), std::string("N")); // cancelled at last

    // The window closing during the preview: the dialog is not shown again, and nothing is kept.
    bool shownAgain = false;
    // Returning false means the window closed during the preview: the dialog must not come back,
    // and its edits are dropped.
    context.previewWinning = [&](const std::string&, int) {
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shownAgain = true;
                dialog->reject();
            }
        });
        return false;
    };
    test::onModal(
        [&](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("pilesSizeCheck"))->setChecked(true);
            dialog.findChild<QPushButton*>(QStringLiteral("previewButton"))->click();
        },
        [&] { customizeDialog(context, CustomizeDialog::Animations, m_window.get()); });
    // Runs the zero timer the callback posted, so the check sees whether any modal dialog was
    // showing then.
    QCoreApplication::processEvents();
    QVERIFY(!shownAgain);
    QCOMPARE(store.text(Fld::ShowPilesSize), std::string("N"));
    QCOMPARE(store.text(Fld::Speed_Move_Card), speedBefore);
}

// A picture that CFG.DAT names but that could never be decoded (written there by hand or by
// another program) is refused by its header: the player is told, and the table is the default.
void TstCustomize::aStoredPictureTooLargeToShowFallsBackToTheDefault()
{
    // The 10000-side header goes into a file that exists, and its path into CFG.DAT before the
    // window starts.
    const QString huge = m_pictures->filePath(QStringLiteral("huge.bmp"));
    std::ofstream(huge.toStdString(), std::ios::binary) << hugeBitmapHeader(10000);
    ProfileFile config(m_harness.dataDir() + "/CFG.DAT");
    config.writeText("Preference", "Customized_Background", huge.toStdString());
    // The window reads CFG.DAT while starting and refuses the picture by its header.
    MainWindow& window = play(1, "Freecell");
    const std::vector<std::string> told = m_harness.ports.messages.texts();
    // Exactly one message, with the words of a picture not found although the file exists.
    QCOMPARE(std::count_if(told.begin(), told.end(),
                           [](const std::string& text) {
                               return text.starts_with("Customized background image not found");
                           }),
             1L);
    // The empty table shows (0, 96, 0) at the test's spot.
    QCOMPARE(QColor(tableImage(window).pixel(emptySpot(window))), QColor(0, 96, 0));
    // The refused path is cleared from CFG.DAT; the ProfileFile opened before the window reads
    // back an empty value.
    QCOMPARE(config.readText("Preference", "Customized_Background", "?"), std::string());
}

// With KESTRANE_SCREENSHOTS set to a folder, under a real X server: every page of the dialog
// photographed with the whole screen.
void TstCustomize::screenshots()
{
    const QByteArray folder = qgetenv("KESTRANE_SCREENSHOTS");
    // Without the variable the test is skipped, so ordinary runs take no screenshots.
    if (folder.isEmpty())
        QSKIP("KESTRANE_SCREENSHOTS names no folder");
    play(Klondike, "Klondike");
    const auto shoot = [&](QWidget& window, const QString& name) {
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(300); // the first paint reaches the X server
        const QString file = QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(folder), name);
        // The external import command grabs the whole screen into folder/name.png; a non-zero exit
        // fails the test.
        QCOMPARE(std::system(("import -window root " + file.toStdString()).c_str()), 0);
    };
    // Every page from General to Sounds in the order of the page numbers, each saved as
    // customize-<number>.
    for (int page = CustomizeDialog::General; page <= CustomizeDialog::Sounds; ++page)
        inDialog(page, [&](CustomizeDialog& dialog) { shoot(dialog, QStringLiteral("customize-%1").arg(page)); });
    // The Backgrounds page again, with the waves background chosen.
    inDialog(CustomizeDialog::Backgrounds, [&](CustomizeDialog& dialog) {
        QVERIFY(dialog.chooseBackground(WavesBackground));
        shoot(dialog, QStringLiteral("customize-3-picture"));
    });
    // The two small dialogs of the General page.
    for (const char* button : {"pointersButton", "advancedButton"})
        inDialog(CustomizeDialog::General, [&](CustomizeDialog& dialog) {
            // Each button opens its small dialog over the Customize dialog; the shot is named
            // after the button.
            test::onModal([&](QDialog& small) { shoot(small, QLatin1String(button)); },
                          [&] { dialog.findChild<QPushButton*>(QLatin1String(button))->click(); });
        });
}

KST_UI_TEST_MAIN(TstCustomize)
#include "tst_customize.moc"
