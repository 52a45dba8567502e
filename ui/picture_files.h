#pragma once
#include <QPixmap>
#include <QString>

// Pictures are named relative to an img folder ("img/flame.bmp"). The folder is looked for, once, in
// the current directory first, then beside the executable, then in the installed data directory,
// so that a launcher started anywhere still finds it.
QString ResolvePicture(const QString &relative);

// Reads a picture file of the given format ("bmp", "png"), once; a null pixmap when it cannot.
QPixmap ReadPicture(const QString &path, const char *format);

// Loads the picture or raises CalcError "Cannot open file <relative>".
QPixmap LoadPictureFile(const QString &relative);
