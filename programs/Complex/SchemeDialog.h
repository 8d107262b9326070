#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

#include "programs/Complex/ComplexRecord.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace cplane {

// The preview strip of a scheme on an image of w x h: column x shows the
// scheme's colour of the count x of w, for x = 0 .. w (the last column lies
// outside). An index outside 0..7 leaves the image as it was.
void PaintSchemePreview(QImage& image, int scheme);

// The scheme dialog: the eight schemes as radio items and a strip of the
// one chosen.
class SchemeDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SchemeDialog(Program program, QWidget* parent = nullptr);

  int ItemIndex() const;
  void SetItemIndex(int index);
  const QImage& Preview() const { return preview_; }
  QLabel* Image1() const { return image1_; }

  void DrawSchemePreview();
  void rTypeClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QGroupBox* rType_;
  QButtonGroup* items_;
  QLabel* image1_;
  QImage preview_;
  QPushButton* bitBtn1_;
  QPushButton* bitBtn2_;
};

// The dialog for a record's scheme, shown modally: opened on its
// ColourScheme, the index stored back on OK.
bool EditColourScheme(SchemeDialog& dialog, ComplexFields& f);

}  // namespace cplane
