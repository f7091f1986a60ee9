// The Qt implementations of the ports, each against what the core expects of it.

#include "UiTestSupport.h"

#include "platform/qt/QtAdviceDialog.h"
#include "platform/qt/QtPorts.h"
#include "platform/qt/QtScreenPictures.h"
#include "platform/qt/QtSound.h"
#include "platform/qt/QtText.h"
#include "platform/test/TestPorts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>

#include <functional>
#include <set>

using namespace kst;

namespace {

// A pattern in which every pixel differs, so a misplaced copy shows.
template <class B>
void paintPattern(B& bitmap, int seed)
{
    // Each channel mixes the seed with the coordinates, so neighbouring pixels differ in red
    // (along x) or green (along y). With seed 1, pixel (2,1) gets rgb(40+40, 30, 14+11+1) =
    // rgb(80, 30, 26).
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel(x, y, rgb(seed * 40 + x * 20, y * 30, x * 7 + y * 11 + seed));
}

// Returns an empty string when the bitmaps match, which callers test with isEmpty(). Sizes are
// compared first, so the pixel scan never reads past either bitmap.
QString describeDifference(const Bitmap& actual, const Bitmap& expected)
{
    if (actual.width() != expected.width() || actual.height() != expected.height())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    // Scans row by row and reports only the first differing pixel, with both colours printed in
    // hex, six characters wide.
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel %1,%2 is %3, expected %4")
                    .arg(x).arg(y).arg(actual.pixel(x, y), 6, 16).arg(expected.pixel(x, y), 6, 16);
    return {};
}

// Runs onShown on the first modal window that opens while call runs.
void whileModal(const std::function<void(QWidget*)>& onShown, const std::function<void()>& call)
{
    // Only the first modal widget seen is handed to onShown; later timer ticks find handled set
    // and do nothing.
    bool handled = false;
    // A timer fires only while an event loop runs, so this works when call() opens a modal window
    // with its own loop. If call() returns without one, handled stays false.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && !handled) {
            handled = true;
            onShown(modal);
        }
    });
    poll.start();
    call();
    // Inside this helper, QVERIFY2 records the failure and returns from the helper only; the
    // caller's next lines still run.
    QVERIFY2(handled, "no modal window was shown");
}

// Builds a RIFF WAVE file: an 8-bit mono PCM format chunk whose sample rate and byte rate both
// equal byteRate. The data chunk's size field says promisedBytes but holds presentBytes of 0x80.
// dataFirst swaps the two chunks, and oddChunk puts an odd-sized chunk in front of them.
QByteArray waveFile(std::uint32_t byteRate, std::uint32_t promisedBytes, std::uint32_t presentBytes,
                    bool dataFirst = false, bool oddChunk = false)
{
    // Writes v little-endian in the given number of bytes, as RIFF fields are stored.
    auto le = [](std::uint32_t v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i)
            b += char((v >> (8 * i)) & 0xff);
        return b;
    };
    const QByteArray fmt = "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(byteRate, 4) + le(byteRate, 4)
        + le(1, 2) + le(8, 2);
    const QByteArray data = "data" + le(promisedBytes, 4) + QByteArray(int(presentBytes), '\x80');
    // The chunk's size field says 3, but four bytes follow, because RIFF pads an odd-sized chunk
    // to an even length. A reader that skips only 3 bytes loses its place.
    const QByteArray extra = oddChunk ? "LIST" + le(3, 4) + QByteArray("abc\0", 4) : QByteArray();
    const QByteArray body = "WAVE" + extra + (dataFirst ? data + fmt : fmt + data);
    // The RIFF size counts everything after itself, including "WAVE". For waveFile(8000, 4000,
    // 4000): 4 + (8 + 16) + (8 + 4000) = 4036.
    return "RIFF" + le(std::uint32_t(body.size()), 4) + body;
}

} // namespace

// Each private slot is one test function. A slot whose name ends in _data fills the rows, and
// QtTest runs the matching test once per row.
class TstQtPorts : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test in this class.
    void initTestCase() { test::filterHarmlessWarnings(); }

    void bitmapDrawsLikeTheReferenceBitmap_data();
    void bitmapDrawsLikeTheReferenceBitmap();
    void bitmapIsTheImageTheShellPaints();
    void bitmapTransparencyMatchesTheReference();
    void graphicsLoadsPictureFiles();
    void resourceLibraryServesPicturesByTheirExactNames();
    void resourceLibraryRefusesMissingAndDamagedFiles();
    void resourceLibrarySurvivesAnyDamagedByte();
    void resourceLibrariesKeepTheirNamesApart();
    void screenPicturesTakeTheTwinOnFinerScreens_data();
    void screenPicturesTakeTheTwinOnFinerScreens();
    void messageBoxesShowProgramTextsAndAnswer_data();
    void messageBoxesShowProgramTextsAndAnswer();
    void adviceDialogTellsWhetherItWasTicked();
    void advicePicturesAreDrawn();
    void waveDurationComesFromTheDataPresent();
    void soundOffMakesASilentPlayer();
    void timeSeparatorIsTakenFromTheTimeFormat();
    void eventPumpRunsPendingWork();
    void busyPointerNestsAndLeavesOtherCursorsAlone();
    void randomNumbersCoverTheirRange();
    void fileFiltersMatchEitherCase();

private:
    // One temporary folder is shared by all tests and deleted with the object. Tests reuse fixed
    // file names and truncate the files before writing.
    QTemporaryDir m_dir;
};

// ---- bitmaps ---------------------------------------------------------------------------------

void TstQtPorts::bitmapDrawsLikeTheReferenceBitmap_data()
{
    QTest::addColumn<int>("sourceKind"); // 0 the same bitmap, 1 another QtBitmap, 2 a MemoryBitmap
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QPoint>("destination");

    // Copies within one bitmap where source and destination overlap. A plain top-to-bottom copy
    // would read pixels it had already overwritten when the destination lies below or right of the
    // source.
    QTest::newRow("overlap down and right") << 0 << QRect(1, 1, 4, 3) << QPoint(2, 2);
    QTest::newRow("overlap up and left") << 0 << QRect(2, 2, 4, 3) << QPoint(1, 1);
    QTest::newRow("overlap along a row") << 0 << QRect(0, 0, 5, 2) << QPoint(2, 0);
    QTest::newRow("overlap along a column") << 0 << QRect(0, 0, 3, 4) << QPoint(0, 1);
    // Lands at (-2,-1), so the first two columns and the top row fall off the destination.
    QTest::newRow("clipped at the top left") << 0 << QRect(0, 0, 8, 6) << QPoint(-2, -1);
    // The source rectangle starts at (-1,-1), outside its own bitmap; the Qt bitmap must treat
    // those pixels as the reference does.
    QTest::newRow("source outside its bitmap") << 0 << QRect(-1, -1, 4, 4) << QPoint(3, 3);
    QTest::newRow("other bitmap, clipped") << 1 << QRect(1, 0, 10, 10) << QPoint(5, 4);
    // Destination x 8 equals the width, so nothing should land.
    QTest::newRow("other bitmap, off the edge") << 1 << QRect(0, 0, 3, 3) << QPoint(8, 0);
    QTest::newRow("memory bitmap") << 2 << QRect(0, 0, 3, 3) << QPoint(1, 1);
}

void TstQtPorts::bitmapDrawsLikeTheReferenceBitmap()
{
    QFETCH(int, sourceKind);
    QFETCH(QRect, source);
    QFETCH(QPoint, destination);

    // Both bitmaps go through the same steps, and the reference is the oracle for every pixel.
    QtBitmap qt(8, 6);
    test::MemoryBitmap reference(8, 6);
    paintPattern(qt, 1);
    paintPattern(reference, 1);
    // Rect is x, y, width, height, so this fill covers x -2..1 and y 4..12. Only x 0..1 and y 4..5
    // are inside the bitmap.
    qt.fillRect({-2, 4, 4, 9}, rgb(9, 8, 7));
    reference.fillRect({-2, 4, 4, 9}, rgb(9, 8, 7));
    // Writes outside the bitmap, on the Qt side only. They must be dropped, or the comparison with
    // the reference would fail.
    qt.setPixel(-1, 0, rgb(1, 1, 1));
    qt.setPixel(8, 0, rgb(1, 1, 1));

    QtBitmap otherQt(6, 5);
    test::MemoryBitmap otherReference(6, 5);
    paintPattern(otherQt, 3);
    paintPattern(otherReference, 3);

    const Rect src{source.x(), source.y(), source.width(), source.height()};
    const Point dst{destination.x(), destination.y()};
    switch (sourceKind) {
    case 0:
        // The same object is both source and destination, which is the overlap case.
        qt.copyFrom(qt, src, dst);
        reference.copyFrom(reference, src, dst);
        break;
    case 1:
        qt.copyFrom(otherQt, src, dst);
        reference.copyFrom(otherReference, src, dst);
        break;
    default:
        // The Qt bitmap copies from a MemoryBitmap, so copyFrom must accept a source that is not a
        // QtBitmap.
        qt.copyFrom(otherReference, src, dst);
        reference.copyFrom(otherReference, src, dst);
        break;
    }
    const QString difference = describeDifference(qt, reference);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // Reads outside the bitmap give colour 0: (-1,0) is left of the bitmap and (0,6) is one row
    // below the last.
    QCOMPARE(qt.pixel(-1, 0), Colour(0));
    QCOMPARE(qt.pixel(0, 6), Colour(0));
}

void TstQtPorts::bitmapIsTheImageTheShellPaints()
{
    QtBitmap bitmap(4, 3);
    // image() is the bitmap's own storage. The next fill shows up in it without any conversion,
    // and a new bitmap starts black.
    QCOMPARE(bitmap.image().format(), QImage::Format_RGB32);
    QCOMPARE(bitmap.image().pixel(3, 2), qRgb(0, 0, 0));
    bitmap.fillRect({1, 1, 2, 1}, rgb(10, 20, 30));
    QCOMPARE(bitmap.image().pixel(2, 1), qRgb(10, 20, 30));
    // A zero width leaves no pixels, so the fill below has nothing to touch and (0,0) reads as
    // outside.
    bitmap.resize(0, 5);
    QCOMPARE(bitmap.width(), 0);
    bitmap.fillRect({0, 0, 5, 5}, rgb(1, 2, 3)); // nothing to fill, nothing to crash
    QCOMPARE(bitmap.pixel(0, 0), Colour(0));
}

// A picture with an alpha channel (as the marks are) blended, copied, keyed and inverted: the Qt
// bitmap and the reference agree pixel for pixel, and a plain copy never lets transparency in.
void TstQtPorts::bitmapTransparencyMatchesTheReference()
{
    // Premultiplied storage needs each colour channel at or below alpha, so r, g and b are scaled
    // by a. For x=2, y=1: a = 9*255/19 = 120 and r = 200*120/255 = 94.
    QImage picture(5, 4, QImage::Format_ARGB32_Premultiplied);
    test::MemoryBitmap referencePicture(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const int a = (x * 4 + y) * 255 / 19; // 0 (transparent) .. 255 (opaque)
            const int r = 200 * a / 255, g = 40 * a / 255, b = (x * 50) * a / 255;
            picture.setPixel(x, y, qRgba(r, g, b, a));
            // The reference gets the same already-scaled channels and alpha, so both sides start
            // from identical numbers.
            referencePicture.setPixel(x, y, Pixel{rgb(r, g, b), a});
        }
    picture.setPixel(2, 2, qRgba(0, 0, 255, 255)); // the key colour of the keyed copy
    referencePicture.setPixel(2, 2, rgb(0, 0, 255));
    // Built from the QImage, the bitmap keeps its alpha: (0,0) has a = 0 and (4,3) has a =
    // 19*255/19 = 255.
    const QtBitmap qtPicture(picture);
    QCOMPARE(qtPicture.alpha(0, 0), 0);
    QCOMPARE(qtPicture.alpha(4, 3), 255);

    // Each operation starts from fresh patterned bitmaps, so a fault in one cannot carry into the
    // next.
    for (int operation = 0; operation < 4; ++operation) {
        QtBitmap qt(8, 6);
        test::MemoryBitmap reference(8, 6);
        paintPattern(qt, 2);
        paintPattern(reference, 2);
        const Rect src{0, 0, 5, 4};
        const Point dst{4, 3}; // partly off the edge
        switch (operation) {
        case 0:
            qt.blendFrom(qtPicture, src, dst);
            reference.blendFrom(referencePicture, src, dst);
            break;
        case 1:
            qt.copyFrom(qtPicture, src, dst);
            reference.copyFrom(referencePicture, src, dst);
            break;
        case 2:
            qt.copyTransparent(qtPicture, src, dst, rgb(0, 0, 255));
            reference.copyTransparent(referencePicture, src, dst, rgb(0, 0, 255));
            break;
        default:
            // Clipped to x 0..2 and y 2..5.
            qt.invertRect({-1, 2, 4, 9});
            reference.invertRect({-1, 2, 4, 9});
            break;
        }
        const QString difference = describeDifference(qt, reference);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("operation %1: ").arg(operation) + difference));
        // Compares against an unchanged pattern, so the two sides cannot agree merely because the
        // operation did nothing.
        test::MemoryBitmap untouched(8, 6);
        paintPattern(untouched, 2);
        QVERIFY2(!describeDifference(qt, untouched).isEmpty(), "the operation changed nothing");
        // Whatever was drawn in, including transparent pixels, the target's image stays fully
        // opaque.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                QCOMPARE(qAlpha(qt.image().pixel(x, y)), 255);
    }
}

void TstQtPorts::graphicsLoadsPictureFiles()
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(200, 100, 50));
    picture.setPixel(3, 2, qRgb(1, 2, 3));
    const QString bmp = m_dir.filePath(QStringLiteral("B001.BMP"));
    const QString png = m_dir.filePath(QStringLiteral("picture.png"));
    // The file starts with "BM" as a BMP does, but is not a picture; the loader must judge by
    // content, not by name or first bytes.
    const QString text = m_dir.filePath(QStringLiteral("text.bmp"));
    QVERIFY(picture.save(bmp, "BMP"));
    QVERIFY(picture.save(png, "PNG"));
    QFile notAPicture(text);
    QVERIFY(notAPicture.open(QIODevice::WriteOnly) && notAPicture.write("BM but not really a picture") > 0);
    notAPicture.close();

    QtGraphics graphics;
    // Both formats must decode to the same size and pixels, including the one odd pixel at the far
    // corner.
    for (const QString& path : {bmp, png}) {
        const auto loaded = graphics.loadImageFile(toPath(path));
        QVERIFY2(loaded, qPrintable(path));
        QCOMPARE(loaded->width(), 4);
        QCOMPARE(loaded->height(), 3);
        QCOMPARE(loaded->pixel(0, 0), rgb(200, 100, 50));
        QCOMPARE(loaded->pixel(3, 2), rgb(1, 2, 3));
    }
    // A refused or missing file gives an empty result, not an exception or a blank bitmap.
    QVERIFY(!graphics.loadImageFile(toPath(text)));
    QVERIFY(!graphics.loadImageFile(toPath(m_dir.filePath(QStringLiteral("missing.bmp")))));
    QVERIFY(graphics.displayColourBits() > 0);
    QVERIFY(graphics.screenSize().width > 0);
}

// ---- resource library ------------------------------------------------------------------------

void TstQtPorts::resourceLibraryServesPicturesByTheirExactNames()
{
    QtResourceLibrary library;
    // A fresh library has nothing loaded until load() succeeds.
    QVERIFY(!library.isLoaded());
    QVERIFY(library.load(KST_TEST_LIBRARY));
    QVERIFY(library.isLoaded());

    // Top-level PNGs only: the file of another kind and the subfolder's picture are no pictures.
    const std::vector<std::pair<std::string, Size>> expected{{"ALPHA", {3, 2}}, {"Beta", {5, 4}}};
    // Compared with vector equality, so both the order and the sizes of the listed pictures must
    // match.
    QVERIFY(library.pictures() == expected);

    const auto alpha = library.bitmap("ALPHA");
    QVERIFY(alpha);
    QCOMPARE(alpha->width(), 3);
    QCOMPARE(alpha->pixel(0, 0), rgb(255, 0, 0));
    QCOMPARE(alpha->pixel(2, 1), rgb(0, 255, 0));
    // Lookups must match exactly: another case, a name absent from the list, a path, a name with
    // its extension, or an empty name all fail.
    for (const char* missing : {"alpha", "ARROW", "cursors/ARROW", "notes", "ALPHA.png", ""})
        QVERIFY2(!library.bitmap(missing), missing);

    // After release the library is empty again: no bitmaps and an empty list.
    library.release();
    QVERIFY(!library.isLoaded());
    QVERIFY(!library.bitmap("ALPHA"));
    QVERIFY(library.pictures().empty());
}

void TstQtPorts::resourceLibraryRefusesMissingAndDamagedFiles()
{
    QFile good(QStringLiteral(KST_TEST_LIBRARY));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();

    // The magic row overwrites the first four bytes; the version row overwrites bytes 4 to 7.
    std::vector<std::pair<QString, QByteArray>> damaged{
        {QStringLiteral("empty"), QByteArray()},
        {QStringLiteral("text"), QByteArray("[Sect1]\r\nnot a library\r\n")},
        {QStringLiteral("magic"), QByteArray(bytes).replace(0, 4, "qrez")},
        {QStringLiteral("version"), QByteArray(bytes).replace(4, 4, QByteArray("\0\0\0\x09", 4))},
    };
    // Cut anywhere, the file loses part of its tree or of what the tree points to.
    for (qsizetype length = 1; length < bytes.size(); ++length)
        damaged.emplace_back(QStringLiteral("cut at %1").arg(length), bytes.left(length));

    const QString path = m_dir.filePath(QStringLiteral("damaged.rgf"));
    QtResourceLibrary library;
    // One library object is reused throughout, so each refused load must also leave it unloaded.
    for (const auto& [name, content] : damaged) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        QVERIFY2(!library.load(toPath(path)), qPrintable(name));
        QVERIFY(!library.isLoaded());
    }
    QVERIFY(!library.load(toPath(m_dir.filePath(QStringLiteral("missing.rgf")))));
    // After all the refusals, the same object still loads the good file, so a failed load leaves
    // nothing stuck.
    QVERIFY(library.load(KST_TEST_LIBRARY));
}

void TstQtPorts::resourceLibrarySurvivesAnyDamagedByte()
{
    QFile good(QStringLiteral(KST_TEST_LIBRARY));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    // Needs more than 24 bytes so the offsets at bytes 12 and 16 can be read.
    QVERIFY(bytes.size() > 24);
    // Reads a big-endian 32-bit value starting at byte at.
    auto offset = [&](int at) { return qFromBigEndian<quint32>(bytes.constData() + at); };
    // The pictures' own bytes are the picture decoder's business; the header, the names and
    // the node tree are what the library must check before Qt reads through them.
    const qsizetype picturesStart = offset(12), picturesEnd = offset(16);
    QVERIFY(picturesStart < picturesEnd && picturesEnd < bytes.size());
    const QString path = m_dir.filePath(QStringLiteral("flipped.rgf"));
    QtResourceLibrary library;
    int refused = 0;
    // Inverts one byte at a time. The four bytes at picturesStart are still flipped; only the
    // bytes after them, up to picturesEnd, are skipped.
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        if (at >= picturesStart + 4 && at < picturesEnd)
            continue;
        QByteArray content = bytes;
        content[at] = char(~content[at]);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        // A refusal is acceptable; only a crash or a hang while serving would fail this test.
        if (!library.load(toPath(path))) {
            ++refused;
            continue;
        }
        // Whatever still loads must serve what it lists, or say it has nothing.
        for (const auto& [name, size] : library.pictures())
            if (const auto bitmap = library.bitmap(name))
                QVERIFY(bitmap->width() >= 0);
    }
    // At least one flipped byte must be caught, or the library would be checking nothing.
    QVERIFY(refused > 0);
}

void TstQtPorts::resourceLibrariesKeepTheirNamesApart()
{
    QtResourceLibrary first, second;
    QVERIFY(first.load(KST_TEST_LIBRARY));
    QVERIFY(second.load(KST_TEST_LIBRARY));
    // Each instance gives its pictures a path of its own, so releasing one cannot take the other's
    // pictures away.
    QVERIFY(first.picturePath("ALPHA") != second.picturePath("ALPHA"));
    first.release();
    QVERIFY(!first.bitmap("ALPHA"));
    QVERIFY(second.bitmap("ALPHA"));
}

// ---- message boxes ---------------------------------------------------------------------------

void TstQtPorts::messageBoxesShowProgramTextsAndAnswer_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<int>("press"); // a StandardButton, or 0 for the Escape key
    QTest::addColumn<QString>("expectedCaption");
    QTest::addColumn<int>("expectedDefault");
    QTest::addColumn<QString>("expectedAnswer");

    // Pressing Escape stands for 0 in the press column.
    const int escape = 0;
    // An empty caption shows the program's default title. Information and error boxes give no
    // answer, so the expected answer is empty.
    QTest::newRow("information") << "information" << QByteArray() << int(QMessageBox::Ok) << "Kestrane 2000"
                                 << int(QMessageBox::Ok) << "";
    // Yes/No warnings default to No, and Escape answers no.
    QTest::newRow("warning yes") << "warningYesNo" << QByteArray("Clear") << int(QMessageBox::Yes) << "Clear"
                                 << int(QMessageBox::No) << "yes";
    QTest::newRow("warning escape") << "warningYesNo" << QByteArray() << escape << "Kestrane 2000"
                                    << int(QMessageBox::No) << "no";
    QTest::newRow("question no") << "question" << QByteArray() << int(QMessageBox::No) << "Kestrane 2000"
                                 << int(QMessageBox::Yes) << "no";
    // A question defaults to Yes, and Escape gives the third outcome, cancel.
    QTest::newRow("question escape") << "question" << QByteArray() << escape << "Kestrane 2000"
                                     << int(QMessageBox::Yes) << "cancel";
    QTest::newRow("confirm ok") << "confirmOkCancel" << QByteArray() << int(QMessageBox::Ok) << "Kestrane 2000"
                                << int(QMessageBox::Ok) << "yes";
    QTest::newRow("confirm escape") << "confirmOkCancel" << QByteArray() << escape << "Kestrane 2000"
                                    << int(QMessageBox::Ok) << "no";
    QTest::newRow("error") << "error" << QByteArray("Error") << int(QMessageBox::Ok) << "Error"
                           << int(QMessageBox::Ok) << "";
    // The caption bytes are read as Windows-1252, so 0xE9 shows as é.
    QTest::newRow("caption in Windows-1252") << "error" << QByteArray("Caf\xe9") << int(QMessageBox::Ok)
                                             << QString::fromUtf8("Caf\u00e9") << int(QMessageBox::Ok) << "";
}

void TstQtPorts::messageBoxesShowProgramTextsAndAnswer()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, caption);
    QFETCH(int, press);
    QFETCH(QString, expectedCaption);
    QFETCH(int, expectedDefault);
    QFETCH(QString, expectedAnswer);

    // Windows-1252 bytes, CR line breaks, and markup that must stay plain text.
    const std::string text = "Cannot find file:\rC:\\Caf\xe9\\<b>GAMES.DAT</b>\r\n\x80 5";
    QtMessageBoxes boxes;
    QString shownCaption, shownText;
    Qt::TextFormat shownFormat = Qt::AutoText;
    int shownDefault = -1;
    QString answer;
    whileModal(
        [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            shownCaption = box->windowTitle();
            shownText = box->text();
            shownFormat = box->textFormat();
            // Reports 0 when the box has no default button.
            shownDefault = box->defaultButton() ? int(box->standardButton(box->defaultButton())) : 0;
            if (press == 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::StandardButton(press))->click();
        },
        [&] {
            // The view takes the byte count explicitly, so an empty caption gives an empty view.
            const std::string_view c(caption.constData(), std::size_t(caption.size()));
            if (kind == QLatin1String("information"))
                boxes.information(text, c);
            else if (kind == QLatin1String("warningYesNo"))
                answer = boxes.warningYesNo(text, c) ? "yes" : "no";
            else if (kind == QLatin1String("question"))
                switch (boxes.question(text, c)) {
                case Answer::Yes: answer = "yes"; break;
                case Answer::No: answer = "no"; break;
                default: answer = "cancel"; break;
                }
            else if (kind == QLatin1String("confirmOkCancel"))
                answer = boxes.confirmOkCancel(text, c) ? "yes" : "no";
            else
                boxes.error(text, c);
        });
    QCOMPARE(shownCaption, expectedCaption);
    QCOMPARE(shownText, QString::fromUtf8("Cannot find file:\nC:\\Caf\u00e9\\<b>GAMES.DAT</b>\n\u20ac 5"));
    // Plain text format keeps the <b> tags as visible characters instead of bold.
    QCOMPARE(shownFormat, Qt::PlainText);
    QCOMPARE(shownDefault, expectedDefault);
    QCOMPARE(answer, expectedAnswer);
}

void TstQtPorts::adviceDialogTellsWhetherItWasTicked()
{
    QtMessageBoxes boxes;
    // Ticking then OK must give true; Escape without ticking must give false.
    for (const bool tick : {true, false}) {
        QString caption, text, checkText;
        // Starts at the opposite of the expected result, so a call that never assigned it fails
        // the comparison.
        bool result = !tick;
        whileModal(
            [&](QWidget* modal) {
                caption = modal->windowTitle();
                // The label is found by its object name, adviceLabel.
                text = modal->findChild<QLabel*>(QStringLiteral("adviceLabel"))->text();
                auto* check = modal->findChild<QCheckBox*>();
                checkText = check->text();
                if (tick) {
                    check->click();
                    modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                } else {
                    QTest::keyClick(modal, Qt::Key_Escape);
                }
            },
            [&] { result = boxes.advice("256 colours \x96 or fewer.\rModify them.", 0); });
        QCOMPARE(result, tick);
        QCOMPARE(caption, QStringLiteral("Information"));
        QCOMPARE(text, QString::fromUtf8("256 colours \u2013 or fewer.\nModify them."));
        // In a Qt label, & marks the next letter as the keyboard shortcut.
        QCOMPARE(checkText, QStringLiteral("&Don't show this message box again"));
    }
}

void TstQtPorts::advicePicturesAreDrawn()
{
    // Two different pictures of the same size, each with more than eight distinct colours: drawn,
    // not flat fills.
    const QImage depth = QtAdviceDialog::picture(0).toImage();
    const QImage size = QtAdviceDialog::picture(1).toImage();
    QCOMPARE(depth.size(), size.size());
    QVERIFY(depth != size);
    for (const QImage& picture : {depth, size}) {
        std::set<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                colours.insert(picture.pixel(x, y));
        QVERIFY(colours.size() > 8);
    }
}

// ---- sound -----------------------------------------------------------------------------------

void TstQtPorts::waveDurationComesFromTheDataPresent()
{
    const struct {
        const char* name;
        QByteArray content;
        int expectedMs; // -1: not a wave
    } cases[] = {
        {"half a second", waveFile(8000, 4000, 4000), 500},
        {"promises more than it holds", waveFile(8000, 8000, 2000), 250},
        {"data before format", waveFile(8000, 4000, 4000, true), 500},
        {"odd-sized chunk first", waveFile(8000, 800, 800, false, true), 100},
        {"no byte rate", waveFile(0, 4000, 4000), -1},
        {"not a wave", QByteArray("RIFF\x04\0\0\0AVI LIST", 16), -1},
        {"empty", QByteArray(), -1},
    };
    for (const auto& c : cases) {
        const QString path = m_dir.filePath(QStringLiteral("sound.wav"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        // value_or(-1) turns "not a wave" into the -1 the cases expect.
        QCOMPARE(waveDurationMs(toPath(path)).value_or(-1), c.expectedMs);
    }
    QVERIFY(!waveDurationMs(toPath(m_dir.filePath(QStringLiteral("missing.wav")))));
}

void TstQtPorts::soundOffMakesASilentPlayer()
{
    // Passing true turns sound off whatever the environment says.
    QVERIFY(QtPorts(true).soundIsOff());
    const QByteArray saved = qgetenv("KESTRANE_NO_SOUND");
    // With the variable set, even default-built ports turn sound off.
    qputenv("KESTRANE_NO_SOUND", "1");
    QtPorts ports;
    QVERIFY(ports.soundIsOff());
    // A silent player must return from a synchronous play of a missing file, and from stop.
    ports.ports().sound.play(toPath(m_dir.filePath(QStringLiteral("missing.wav"))), PlayMode::Sync);
    ports.ports().sound.stop();
    qputenv("KESTRANE_NO_SOUND", saved);
}

// ---- clock, locale, pump, pointer, random, dialogs -------------------------------------------

void TstQtPorts::timeSeparatorIsTakenFromTheTimeFormat()
{
    const struct {
        const char* format;
        const char* separator;
    } cases[] = {
        {"HH:mm", ":"}, {"h:mm AP", ":"}, {"HH.mm", "."}, {"HH 'h' mm", "h"}, {"mm:ss", ":"}, {"", ":"},
    };
    for (const auto& c : cases)
        QCOMPARE(timeSeparatorOf(QString::fromLatin1(c.format)), QString::fromLatin1(c.separator));
    // The system locale must always supply both separators.
    const LocaleFormat locale = systemLocaleFormat();
    QVERIFY(!locale.decimalSeparator.empty());
    QVERIFY(!locale.timeSeparator.empty());
}

void TstQtPorts::eventPumpRunsPendingWork()
{
    QtEventPump pump;
    int runs = 0;
    // A queued call waits in the event queue, so it runs only when the pump processes events.
    QMetaObject::invokeMethod(this, [&] { ++runs; }, Qt::QueuedConnection);
    pump.processPendingEvents(0);
    QCOMPARE(runs, 1);
    pump.processPendingEvents(5); // nothing left: a short nap, then back
    QCOMPARE(runs, 1);
}

void TstQtPorts::busyPointerNestsAndLeavesOtherCursorsAlone()
{
    QtPointer pointer;
    // BitmapCursor stands for "no override cursor at all", which no case here pushes.
    auto shape = [] { return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::BitmapCursor; };
    // Another part of the program already shows a cross cursor.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    {
        BusyPointer outer(pointer);
        {
            BusyPointer inner(pointer);
            QCOMPARE(shape(), Qt::WaitCursor);
        }
        // Ending the inner busy scope keeps the wait cursor while the outer one lasts.
        QCOMPARE(shape(), Qt::WaitCursor);
    }
    // Ending the outer scope brings back the cross, so the busy pointer removed only what it
    // added.
    QCOMPARE(shape(), Qt::CrossCursor);
    // With nothing busy, restore() must not remove the other cursor.
    pointer.restore();
    QCOMPARE(shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    // Popping the test's own cursor empties the stack, so no extra cursor was left behind.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TstQtPorts::randomNumbersCoverTheirRange()
{
    QtRandom random;
    random.seedFromClock();
    // below(n) returns a value under n, and both 0 and 1 give 0.
    QCOMPARE(random.below(0), 0u);
    QCOMPARE(random.below(1), 0u);
    std::set<std::uint32_t> seen;
    // The chance that 2000 draws miss one of seven values is about 7 * (6/7)^2000, far too small
    // to matter.
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t n = random.below(7);
        QVERIFY(n < 7);
        seen.insert(n);
    }
    QCOMPARE(seen.size(), std::size_t(7));
}

void TstQtPorts::fileFiltersMatchEitherCase()
{
    // Each pattern is followed by its other-case forms. A mixed-case one like *.Png gets both the
    // lower-case and the upper-case form.
    QCOMPARE(dialogFilter({"Game", "*.gam"}), QStringLiteral("Game (*.gam *.GAM)"));
    QCOMPARE(dialogFilter({"Game", "*.GAM"}), QStringLiteral("Game (*.GAM *.gam)"));
    QCOMPARE(dialogFilter({"Pictures", "*.bmp *.Png"}), QStringLiteral("Pictures (*.bmp *.BMP *.Png *.png *.PNG)"));
}

// ---- pictures for the screen ----------------------------------------------------------------------

void TstQtPorts::screenPicturesTakeTheTwinOnFinerScreens_data()
{
    QTest::addColumn<bool>("hasOriginal");
    QTest::addColumn<int>("twinSide"); // 0: no twin
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("expectedRatio"); // 0: no picture
    QTest::addColumn<bool>("showsTwin");
    // At ratio 1 the original is used even when a twin exists.
    QTest::newRow("plain screen") << true << 32 << 1.0 << 1.0 << false;
    QTest::newRow("twice as fine") << true << 32 << 2.0 << 2.0 << true;
    // A ratio of 1.5 still takes the twin, and the pixmap is marked at ratio 2.
    QTest::newRow("half again as fine") << true << 32 << 1.5 << 2.0 << true;
    QTest::newRow("no twin") << true << 0 << 2.0 << 1.0 << false;
    // A twin is used only if it is 32 pixels square, twice the original's 16.
    QTest::newRow("a twin of the wrong size") << true << 24 << 2.0 << 1.0 << false;
    // With no original, the result is null even though the twin exists.
    QTest::newRow("a twin without its original") << false << 32 << 2.0 << 0.0 << false;
}

// Whatever it picks, the picture lays out at the original's 16 x 16.
void TstQtPorts::screenPicturesTakeTheTwinOnFinerScreens()
{
    QFETCH(bool, hasOriginal);
    QFETCH(int, twinSide);
    QFETCH(double, ratio);
    QFETCH(double, expectedRatio);
    QFETCH(bool, showsTwin);
    const Colour originalColour = rgb(200, 0, 0), twinColour = rgb(0, 0, 200);
    test::FakeResourceLibrary library;
    QVERIFY(library.load("KST.RGF"));
    if (hasOriginal)
        library.addPicture("TB_NEW", {16, 16}, originalColour);
    if (twinSide)
        library.addPicture("TB_NEW@2", {twinSide, twinSide}, twinColour);
    const QPixmap pixmap = screenPicture(library, "TB_NEW", ratio);
    if (expectedRatio == 0) {
        QVERIFY(pixmap.isNull());
        return;
    }
    QCOMPARE(pixmap.devicePixelRatio(), expectedRatio);
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(16, 16));
    // Alpha is masked off, so only the colour is compared.
    const QRgb shown = pixmap.toImage().pixel(0, 0) & RGB_MASK;
    QCOMPARE(shown, QRgb(showsTwin ? twinColour : originalColour) & RGB_MASK);
}

// The .moc include supplies the Q_OBJECT code for a class declared in this .cpp.
KST_UI_TEST_MAIN(TstQtPorts)
#include "tst_qtports.moc"
