// A memo shows its lines exactly, wraps them at the widget's width and writes the user's edits
// back to the model. Tab types a tab only in a memo that wants tabs; otherwise Tab and Shift+Tab
// move the focus on.

#include <RodDisplay/platform/graphics/QtConvert.h>
#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/Peers.h>

#include <RodDisplay/platform/controls/Memo.h>

#include <QPlainTextEdit>
#include <QStringList>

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
  explicit MemoPeer(TMemo& memo) : QtPeer(memo, new QPlainTextEdit), memo_(memo) {
    Editor()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Editor()->setWordWrapMode(QTextOption::WordWrap);
    // Like the model's memo, which has no scroll bars: the text wraps at the full width.
    Editor()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Editor()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(Editor(), &QPlainTextEdit::textChanged, [this] {
      if (showing_) return;
      Application().Dispatch([this] { memo_.LinesEdited(SplitLines(Editor()->toPlainText())); });
    });
  }

protected:
  void Refresh(Change what) override {
    if (what == Change::Lines) {
      showing_ = true;
      Editor()->setPlainText(JoinLines(memo_.Lines()));
      showing_ = false;
    }
    if (what == Change::Font) Editor()->setFont(ToQFont(memo_.Font()));
    if (what == Change::Keyboard) Editor()->setTabChangesFocus(!memo_.WantTabs());
  }

private:
  QPlainTextEdit* Editor() const { return static_cast<QPlainTextEdit*>(Widget()); }

  TMemo& memo_;
  bool showing_ = false;
};

} // namespace

std::unique_ptr<QtPeer> MakeMemoPeer(TMemo& memo) {
  return std::make_unique<MemoPeer>(memo);
}

} // namespace RodDisplay
