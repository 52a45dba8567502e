#include "ui/picture_files.h"

#include "engine/error.h"
#include "settings/locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ResolvePicture(const QString &relative)
{
    static const QString installed = [] {
        const auto data = InstalledDataDirectory();
        return data ? QString::fromStdString(data->string()) : QStringLiteral(BATTLECALC_DATA_DIR);
    }();
    const QString candidates[] = {
        QDir::current().filePath(relative),
        QDir(QCoreApplication::applicationDirPath()).filePath(relative),
        QDir(installed).filePath(relative),
    };
    for (const QString &candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return candidate;
    return candidates[0];
}

QPixmap LoadPictureFile(const QString &relative)
{
    QPixmap picture;
    if (!picture.load(ResolvePicture(relative), "BMP"))
        throw CalcError("Cannot open file " + relative.toStdString(), relative.toStdString());
    return picture;
}
