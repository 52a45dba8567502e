#pragma once
#include <QPixmap>
#include <QString>
#include <QStringList>

// The folders whose img folder may hold the drawn pictures, in the order they are tried: the
// current folder, the executable's folder (a build or a copy of it), then the installed data
// folder. A folder counts only if its img folder really holds the pictures, so that an unrelated
// img folder where the program is started (the sources' own, or one in the home folder) is passed by.
QStringList PictureFolderCandidates();

// Pictures are named relative to an img folder ("img/flame.bmp"); the folder is chosen once.
QString ResolvePicture(const QString &relative);

// Whether one of the candidates holds the pictures.
bool PictureFolderFound();

// Reads a picture file of the given format ("bmp", "png"), once; a null pixmap when it cannot.
QPixmap ReadPicture(const QString &path, const char *format);

// Loads the picture or raises CalcError "Cannot open file <relative>"; when no folder holds the
// pictures at all, the message first names the folders looked in and how to get them back.
QPixmap LoadPictureFile(const QString &relative);
