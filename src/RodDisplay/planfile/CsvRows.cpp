#include <RodDisplay/planfile/CsvRows.h>

#include <csv.h>

#include <algorithm>
#include <memory>
#include <new>

namespace RodDisplay {

namespace {

class Rows {
public:
  Rows(std::string_view text, std::vector<TextProblem>& problems,
       const std::function<bool(std::span<const CsvCell>)>& row)
      : text_(text), problems_(problems), row_(row) {}

  void Read() {
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
    const std::unique_ptr<csv_parser, decltype(&csv_free)> owned(&parser, &csv_free);
    // libcsv calls back at the byte that ends a field or a row, never between: fed in pieces
    // that each end at a comma or a line break, every call back happens at the last byte of the
    // piece fed, which gives each field its place in the text.
    size_t at = text_.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    fieldStart_ = at;
    while (at < text_.size() && !stopped_) {
      const size_t end = std::min(text_.find_first_of(",\r\n", at), text_.size() - 1) + 1;
      calledAt_ = end - 1;
      const size_t taken =
          csv_parse(&parser, text_.data() + at, end - at, &Rows::OnField, &Rows::OnRow, this);
      if (taken != end - at) {
        problems_.push_back({at + taken, "a quote inside a field: quote the whole field and "
                                         "double the quotes in it"});
        return;
      }
      at = end;
    }
    if (stopped_) return;
    calledAt_ = text_.size();
    if (csv_fini(&parser, &Rows::OnField, &Rows::OnRow, this) != 0)
      problems_.push_back({FieldOffset(), "a quoted field is not closed"});
  }

private:
  static void OnField(void* bytes, size_t size, void* self) {
    auto& rows = *static_cast<Rows*>(self);
    if (rows.stopped_) return;
    if (rows.count_ == rows.cells_.size()) rows.cells_.emplace_back();
    CsvCell& cell = rows.cells_[rows.count_++];
    cell.text.assign(static_cast<const char*>(bytes), size);
    cell.offset = rows.FieldOffset();
    rows.fieldStart_ = rows.calledAt_ + 1;
  }

  static void OnRow(int, void* self) {
    auto& rows = *static_cast<Rows*>(self);
    rows.fieldStart_ = rows.calledAt_ + 1;
    if (rows.stopped_) return;
    rows.stopped_ = !rows.row_(std::span<const CsvCell>(rows.cells_.data(), rows.count_));
    rows.count_ = 0;
  }

  // Where the field now ending begins: past the blanks and line ends before it.
  size_t FieldOffset() const {
    size_t start = fieldStart_;
    while (start < calledAt_ && start < text_.size() &&
           (text_[start] == ' ' || text_[start] == '\t' || text_[start] == '\r' ||
            text_[start] == '\n'))
      ++start;
    return start;
  }

  std::string_view text_;
  std::vector<TextProblem>& problems_;
  const std::function<bool(std::span<const CsvCell>)>& row_;
  // The byte at which libcsv calls back during the piece now fed, and where the next field
  // begins.
  size_t calledAt_ = 0;
  size_t fieldStart_ = 0;
  // The row being read: its first count_ cells, whose buffers are kept for the next row.
  std::vector<CsvCell> cells_;
  size_t count_ = 0;
  bool stopped_ = false;
};

} // namespace

void ReadCsvRows(std::string_view text, std::vector<TextProblem>& problems,
                 const std::function<bool(std::span<const CsvCell>)>& row) {
  Rows(text, problems, row).Read();
}

} // namespace RodDisplay
