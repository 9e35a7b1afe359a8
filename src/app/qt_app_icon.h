#pragma once

#include <QIcon>
#include <QPixmap>

namespace tavu {

// The program's icon, drawn rather than shipped: a globe with the initial.
// data/tavu.svg draws the same shapes for the icon theme.
QPixmap tavuIconPixmap(int size);
QIcon tavuIcon();

}  // namespace tavu
