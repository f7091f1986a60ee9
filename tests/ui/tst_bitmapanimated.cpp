// The filmstrip control: frame arithmetic, playing and stopping, and what it paints.

#include "UiTestSupport.h"

#include "table/ui/FilmstripPicture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace kst;

namespace {

// Frames of one colour each: red, green, blue, white.
QImage strip(int frames, int size = 30)
{
    // Frames take these colours in turn through f % 4, so a fifth frame would be red again.
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    // Frames lie side by side, each a square of the given size.
    QImage image(frames * size, size, QImage::Format_RGB32);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                image.setPixel(f * size + x, y, colours[f % 4]);
    return image;
}

} // namespace

class TstBitmapAnimated : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::filterHarmlessWarnings(); }

    void framesWrapAndNegativeMeansTheLast()
    {
        FilmstripPicture control;
        // With no bitmap the control is 30 by 30.
        QCOMPARE(control.size(), QSize(30, 30));
        control.setBitMap(strip(4, 20));
        QCOMPARE(control.height(), 20);
        control.setFrameCount(4);
        QSignalSpy changes(&control, &FilmstripPicture::OnChangeFrame);
        // With 4 frames, 6 wraps to 6 % 4 = 2, and -1 selects the last frame, 3.
        control.setFrame(6);
        QCOMPARE(control.frame(), 2);
        control.setFrame(-1);
        QCOMPARE(control.frame(), 3);
        control.setFrame(3);
        // Setting frame 3 when already at 3 emits no signal; the first signal's second argument
        // holds the requested 6, not the wrapped 2.
        QCOMPARE(changes.count(), 2); // no change, no event
        QCOMPARE(changes.at(0).at(1).toInt(), 6);
        control.setBitMap(QImage());
        QCOMPARE(control.height(), 30);
    }

    void playingStepsAndStopsAtTheEndUnlessLooping()
    {
        FilmstripPicture control;
        control.setBitMap(strip(3));
        control.setFrameCount(3);
        control.setLoop(false);
        control.setInterval(10);
        control.setPlay(true);
        // Without looping, playing stops by itself on the last frame, 2; in reverse it stops on
        // frame 0.
        QTRY_VERIFY(!control.play());
        QCOMPARE(control.frame(), 2);

        control.setReverse(true);
        control.setPlay(true);
        QTRY_VERIFY(!control.play());
        QCOMPARE(control.frame(), 0);

        control.setLoop(true);
        control.setReverse(false);
        // Looping over 3 frames, three steps from 0 pass 1 and 2 and come back to 0.
        control.step();
        control.step();
        control.step();
        QCOMPARE(control.frame(), 0); // around again
    }

    void paintsTheCurrentFrameAndLeavesTheKeyOut()
    {
        FilmstripPicture control;
        QImage picture = strip(2);
        // (35, 5) in the strip is (5, 5) in frame 1.
        picture.setPixel(30 + 5, 5, qRgb(255, 0, 0)); // a red pixel in the green frame
        control.setBitMap(picture);
        control.setFrameCount(2);
        control.setFrame(1);
        QPalette palette = control.palette();
        // The background colour is what shows through once a pixel is left out as the key.
        palette.setColor(control.backgroundRole(), QColor(10, 20, 30));
        control.setPalette(palette);
        QImage shown = control.grab().toImage();
        QCOMPARE(shown.pixel(5, 5), qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(10, 10), qRgb(0, 255, 0));

        // With red as the key, the red pixel shows the background and the green around it is
        // unchanged.
        control.setTransparentColor(0xff0000);
        shown = control.grab().toImage();
        QCOMPARE(shown.pixel(5, 5), qRgb(10, 20, 30));
        QCOMPARE(shown.pixel(10, 10), qRgb(0, 255, 0));

        FilmstripPicture empty;
        // A control with no bitmap paints white at its centre.
        QCOMPARE(empty.grab().toImage().pixel(15, 15), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(TstBitmapAnimated)
#include "tst_bitmapanimated.moc"
