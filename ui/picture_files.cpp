#include "ui/picture_files.h"

#include "engine/error.h"
#include "settings/locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

#include <optional>
#include <string>

namespace {

// Pictures every start shows (the empty wall slots, gate and moat): a folder without them is not
// the pictures' folder, whatever it is called.
bool HoldsPictures(const QDir &folder)
{
    for (const char *picture : {"img/empty.bmp", "img/emptygate.bmp", "img/emptymoat.bmp"})
        if (!QFileInfo(folder.filePath(QLatin1String(picture))).isFile())
            return false;
    return true;
}

// The first candidate that holds the pictures, found once: looking in all of them for every
// picture cost a getcwd and several stats each.
const std::optional<QDir> &PictureFolder()
{
    static const std::optional<QDir> folder = []() -> std::optional<QDir> {
        for (const QString &candidate : PictureFolderCandidates())
            if (HoldsPictures(QDir(candidate)))
                return QDir(candidate);
        return std::nullopt;
    }();
    return folder;
}

}  // namespace

QStringList PictureFolderCandidates()
{
    const auto data = InstalledDataDirectory();
    QStringList candidates{
        QDir::currentPath(),
        QCoreApplication::applicationDirPath(),
        data ? QString::fromStdString(data->string()) : QStringLiteral(BATTLECALC_DATA_DIR),
    };
    candidates.removeDuplicates();
    return candidates;
}

QString ResolvePicture(const QString &relative)
{
    return PictureFolder() ? PictureFolder()->filePath(relative) : relative;
}

bool PictureFolderFound()
{
    return PictureFolder().has_value();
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
    if (!picture.isNull())
        return picture;
    MessageLines message;
    if (!PictureFolderFound()) {
        // Every picture fails alike: the same lead for each, so that the start's one message
        // names the folders once and then lists the pictures.
        message.push_back({{}, Message{MessageId::NoPictureFolder, {}}, false});
        for (const QString &candidate : PictureFolderCandidates())
            message.push_back({QDir::toNativeSeparators(candidate).toStdString(), std::nullopt, false});
        message.push_back({{}, Message{MessageId::RebuildPictures, {}}});
    }
    message.push_back({{}, Message{MessageId::CannotOpenFile, {relative.toStdString()}}});
    throw CalcError(std::move(message), relative.toStdString());
}
