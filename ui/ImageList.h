// A list of pictures of one size, drawn by index: the program's image lists
// (tool bar pictures, animation frames and their templates). A picture may
// come with a twice as large one, drawn in its place on screens with a device
// pixel ratio above 1.
#pragma once

#include <QList>
#include <QPixmap>

class QPainter;

namespace qm {

class TImageList {
public:
  TImageList(int width = 16, int height = 16) : width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(pictures_.size()); }

  // Answers the new picture's index.
  int Add(const QPixmap& picture, const QPixmap& doubleSize = {});
  void Clear() {
    pictures_.clear();
    doubles_.clear();
  }
  // The picture at index; a null pixmap outside 0 .. Count() - 1.
  QPixmap Picture(int index) const;
  // Its twice as large picture; null when it has none.
  QPixmap DoublePicture(int index) const;
  // Draws picture index with its top-left corner at x, y, Width() by
  // Height() in the painter's units; nothing outside the list. On a device
  // with a pixel ratio above 1 the double picture is drawn where there is
  // one.
  void Draw(QPainter& painter, int x, int y, int index) const;

private:
  int width_;
  int height_;
  QList<QPixmap> pictures_;
  QList<QPixmap> doubles_;
};

}  // namespace qm
