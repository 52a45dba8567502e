#include "ui/picture_files.h"

#include "engine/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ResolvePicture(const QString &relative)
{
    const QString candidates[] = {
        QDir::current().filePath(relative),
        QDir(QCoreApplication::applicationDirPath()).filePath(relative),
        QDir(QStringLiteral(BATTLECALC_DATA_DIR)).filePath(relative),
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

QString ErrorText(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}
