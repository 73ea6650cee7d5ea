// Renders the program's SVG icon into square PNGs: mkicon <icon.svg> <size>:<out.png>...
// The installer puts these into the user's icon theme, where some desktops want bitmaps.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    // The offscreen platform lets this run without a display; it must be set before
    // QGuiApplication is built, because the platform is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <icon.svg> <size>:<out.png>...\n", argv[0]);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "mkicon: cannot read %s\n", argv[1]);
        return 1;
    }
    // Stops at the first bad argument; PNGs already written stay on disk.
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const int colon = arg.indexOf(QLatin1Char(':'));
        bool ok = false;
        // colon > 0 needs a non-empty size: "48:icon.png" gives 48 and "icon.png", while ":x.png"
        // or a missing colon leave ok false.
        const int size = colon > 0 ? arg.left(colon).toInt(&ok) : 0;
        if (!ok || size <= 0) {
            std::fprintf(stderr, "mkicon: bad argument %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // The new image's pixels are uninitialised, so clearing keeps the areas the SVG leaves
        // uncovered transparent.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        // Painting must end before the image is saved.
        painter.end();
        if (!image.save(arg.mid(colon + 1), "PNG")) {
            std::fprintf(stderr, "mkicon: cannot write %s\n", qPrintable(arg.mid(colon + 1)));
            return 1;
        }
    }
    return 0;
}
