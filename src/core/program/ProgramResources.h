#pragma once
// The program's resources: its string table (texts that can be changed without touching the
// code) and its pictures (the icon, number 102, drawn by the program itself).

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace vq {

// The text numbered `id` of the program's string table. Raises VbError 326 ("Resource with
// identifier '<id>' not found") for a number the table does not hold.
QString LoadResString(int id);

// The program's icon (resource 102), in every size a window asks for.
QIcon programIcon();
// The icon drawn as a square picture of `pixels` pixels.
QPixmap programPicture(int pixels);

// The maker's web address, opened by the Help menus' web-site command.
QString makerWebAddress();

}  // namespace vq
