#include "ui/ImageList.h"

#include <QPaintEngine>
#include <QPainter>

namespace qm {

namespace {

// The pixel ratio of what the painter really draws on: the backing store,
// or the picture a widget is rendered into.
qreal DeviceRatio(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
  return device ? device->devicePixelRatioF() : 1.0;
}

}  // namespace

int TImageList::Add(const QPixmap& picture, const QPixmap& doubleSize) {
  pictures_.append(picture);
  doubles_.append(doubleSize);
  return Count() - 1;
}

QPixmap TImageList::Picture(int index) const {
  if (index < 0 || index >= Count()) return {};
  return pictures_[index];
}

QPixmap TImageList::DoublePicture(int index) const {
  if (index < 0 || index >= Count()) return {};
  return doubles_[index];
}

void TImageList::Draw(QPainter& painter, int x, int y, int index) const {
  if (index < 0 || index >= Count()) return;
  if (DeviceRatio(painter) > 1.0 && !doubles_[index].isNull()) {
    QPixmap picture = doubles_[index];
    picture.setDevicePixelRatio(2.0);
    painter.drawPixmap(x, y, picture);
    return;
  }
  painter.drawPixmap(x, y, pictures_[index]);
}

}  // namespace qm
