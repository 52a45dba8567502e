#include "ui/picture_files.h"

#include "engine/error.h"
#include "settings/locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

QPixmap LoadPictureFile(const QString &relative)
{
    QPixmap picture;
    if (!picture.load(ResolvePicture(relative), "BMP"))
        throw CalcError("Cannot open file " + relative.toStdString(), relative.toStdString());
    return picture;
}
