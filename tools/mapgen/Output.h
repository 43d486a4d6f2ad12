#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// Where the generator writes, and how. Every file is written only when its bytes change,
// so a rerun on an unchanged checkout leaves the tree clean.
namespace Output {

void setRoot(const QString &root);
QString root();
QString path(const QString &relative);

// Writes bytes to root/relative; returns false (and says why on stderr) on failure.
bool write(const QString &relative, const QByteArray &bytes);
bool writePng(const QString &relative, const QImage &image);
bool writeJpeg(const QString &relative, const QImage &image, int quality);

// In check mode nothing is written: a file whose bytes differ is only listed.
void setCheckOnly(bool checkOnly);
QStringList differing();

int written();
int unchanged();

} // namespace Output
