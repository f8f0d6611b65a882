#pragma once
// A caption as a screen reader's text interface reads it: its characters, where each one lies on
// the screen and which one lies under a point, for the labels and static texts that draw it on
// one line or wrapped in their box. Read only: there is no cursor and no selection.

#include <QAccessibleTextInterface>
#include <QString>

class QTextLayout;
class QWidget;

namespace RodDisplay {

class TControl;

class CaptionText final : public QAccessibleTextInterface {
public:
  CaptionText(const QWidget& widget, const TControl& control)
      : widget_(widget), control_(control) {}

  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // The caption is always wholly in its box.
  void scrollToSubstring(int, int) override {}

private:
  QString Caption() const;
  // Lays the caption out as the widget paints it.
  void LayOut(QTextLayout& layout) const;

  const QWidget& widget_;
  const TControl& control_;
};

} // namespace RodDisplay
