// A memo shows its lines exactly, wraps them at the widget's width and writes the user's edits
// back to the model.
//
// Inside a sunken edge two pixels wide the text starts one clear column in, so that no letter
// touches the edge, and still wraps at the full 213 pixels inside it: the stored lines were
// broken to fill that width, and the longest whole one (213 pixels) ends in its last letter's
// blank side, which is all that may pass under the right edge. Lines
// follow each other at the face's line spacing as Qt rounds it (12 pixels for the dialog font),
// so that a memo whose lines fill its height at the designed 13 still shows its last line whole
// when one line had to wrap. A plain-text editor would round every line up to 13. Tab types a tab
// only in a memo that wants tabs; otherwise Tab and Shift+Tab move the focus on.

#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <RodDisplay/platform/controls/Memo.h>

#include <QFontMetrics>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextFrameFormat>

namespace RodDisplay {

namespace {

QString JoinLines(const std::vector<std::string>& lines) {
  QStringList joined;
  for (const std::string& line : lines)
    joined.append(ToQString(line));
  return joined.join(QChar('\n'));
}

// An empty text holds no lines; otherwise every line break starts a line, also at the end.
std::vector<std::string> SplitLines(const QString& text) {
  std::vector<std::string> lines;
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QChar('\n')))
    lines.push_back(FromQString(line));
  return lines;
}

class MemoPeer final : public QtPeer {
public:
  // The clear columns between the edge and the text.
  static constexpr int TextIndent = 1;

  explicit MemoPeer(TMemo& memo) : QtPeer(memo, new QTextEdit), memo_(memo) {
    Editor()->setAcceptRichText(false);
    Editor()->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Editor()->setLineWidth(2);
    Editor()->document()->setDocumentMargin(0);
    Editor()->setLineWrapMode(QTextEdit::WidgetWidth);
    Editor()->setWordWrapMode(QTextOption::WordWrap);
    // Like the model's memo, which has no scroll bars: the text wraps at the full width.
    Editor()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Editor()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(Editor(), &QTextEdit::textChanged, [this] {
      if (showing_) return;
      Application().Dispatch([this] { memo_.LinesEdited(SplitLines(Editor()->toPlainText())); });
    });
  }

protected:
  void Refresh(Change what) override {
    if (what == Change::Lines) {
      showing_ = true;
      Editor()->setPlainText(JoinLines(memo_.Lines()));
      SpaceLines();
      showing_ = false;
    }
    if (what == Change::Font) {
      Editor()->setFont(ToQFont(memo_.Font()));
      SpaceLines();
    }
    if (what == Change::Keyboard) Editor()->setTabChangesFocus(!memo_.WantTabs());
  }

private:
  QTextEdit* Editor() const { return static_cast<QTextEdit*>(Widget()); }

  // Every line, and every line the user starts from one, at the font's line spacing, one column
  // in from the left edge. A new text makes a new root frame, so this follows each one.
  void SpaceLines() {
    QTextFrameFormat frame = Editor()->document()->rootFrame()->frameFormat();
    frame.setLeftMargin(TextIndent);
    frame.setRightMargin(-TextIndent);
    Editor()->document()->rootFrame()->setFrameFormat(frame);
    QTextBlockFormat spacing;
    spacing.setLineHeight(QFontMetrics(Editor()->font()).lineSpacing(),
                          QTextBlockFormat::FixedHeight);
    QTextCursor all(Editor()->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(spacing);
  }

  TMemo& memo_;
  bool showing_ = false;
};

} // namespace

std::unique_ptr<QtPeer> MakeMemoPeer(TMemo& memo) {
  return std::make_unique<MemoPeer>(memo);
}

} // namespace RodDisplay
