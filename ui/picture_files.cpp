#include "ui/picture_files.h"

#include "engine/error.h"
#include "settings/locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

QString ResolvePicture(const QString &relative)
{
    // Found once: the first of the three folders that holds an img folder. Looking in all three
    // for every picture cost a getcwd and up to three stats each.
    static const QDir folder = [] {
        const auto data = InstalledDataDirectory();
        const QString candidates[] = {
            QDir::currentPath(),
            QCoreApplication::applicationDirPath(),
            data ? QString::fromStdString(data->string()) : QStringLiteral(BATTLECALC_DATA_DIR),
        };
        for (const QString &candidate : candidates)
            if (QFileInfo(QDir(candidate).filePath(QStringLiteral("img"))).isDir())
                return QDir(candidate);
        return QDir(candidates[0]);
    }();
    return folder.filePath(relative);
}

QPixmap ReadPicture(const QString &path, const char *format)
{
    // The same pictures show many times over (twelve "Wall" icons, a unit in several waves): each
    // file is read once, and the pictures that show it share its pixels.
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    // With Qt's format guessing on, the first picture read loads every image format plugin (and
    // the libraries they need) to ask each whether it can read the file; the format is known.
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    // A palette picture keeps its byte a pixel (a quarter of the memory); any other keeps Qt's
    // conversion, which a one-bit picture needs to be drawn in its colours rather than the pen's.
    const Qt::ImageConversionFlags keep =
        image.format() == QImage::Format_Indexed8 ? Qt::NoFormatConversion : Qt::AutoColor;
    picture = QPixmap::fromImage(std::move(image), keep);
    QPixmapCache::insert(path, picture);
    return picture;
}

QPixmap LoadPictureFile(const QString &relative)
{
    const QPixmap picture = ReadPicture(ResolvePicture(relative), "bmp");
    if (picture.isNull())
        throw CalcError("Cannot open file " + relative.toStdString(), relative.toStdString());
    return picture;
}
