/*
 * Builds a fixed 748×392 borderless splash window on black, with the title image and two white
 * labels ("Version" and the version passed in), centred on the primary screen. The constructor
 * does all the building. setAlphaBlendValue keeps a 0–255 value and turns it into the window's
 * opacity where the platform supports it.
 */
#include "gui/window/TForm4.h"

#include "gui/window/PngImage.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <exception>

namespace vireo
{

namespace
{

// Creates a bold, 19-pixel Arial label in white on a transparent background at the given point.
// adjustSize runs after the text and font are set, so the label fits its text.
QLabel *whiteLabel(QWidget *parent, const char *name, const QString &text, QPoint at)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(19);
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->move(at);
    l->adjustSize();
    return l;
}

} // namespace

TForm4::TForm4(const QString &programDir, const QString &softwareVersion)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(748, 392);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(0, 0, 764, 393);
    try {
        image->setPixmap(loadPngForRatio(programDir + QStringLiteral("Vireo_title.png"), screenPixelRatio()));
    } catch (const std::exception &) {
        // A missing or broken title image leaves the black background; the splash is decoration.
    }
    whiteLabel(this, "Label1", QStringLiteral("Version"), {324, 280});
    whiteLabel(this, "Label2", softwareVersion, {408, 280});

    // Centres the window on the screen's available area. With no primary screen, the window keeps
    // its default position.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm4::setAlphaBlendValue(int value)
{
    // Out-of-range values are clamped before they are stored, even where opacity is not applied.
    // For example, 300 becomes 255 (opacity 1.0), -5 becomes 0 and 128 gives about 0.502. The
    // platform check runs once per process.
    alpha_ = std::clamp(value, 0, 255);
    // Platforms without window opacity (the offscreen one of the tests) only warn about it.
    static const bool opacitySupported = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                                         QGuiApplication::platformName() != QLatin1String("minimal");
    if (opacitySupported)
        setWindowOpacity(alpha_ / 255.0);
}

} // namespace vireo
