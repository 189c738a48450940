/*
 * Keeps the display's raw lines and their UTF-8 form. SetLines converts the GBK bytes once, and
 * only when they differ from the last lines. Paint writes the converted lines over the glass
 * colour, from the top-left margin and one font height apart.
 */
#include "controller/qt/TextDisplay.h"

#include <QFontMetrics>

#include "platform/Text.h"

namespace vx::controller {
namespace {

constexpr int kLines = 4;
constexpr int kColumns = 20;
constexpr int kMargin = 6;
constexpr TColor kGlass = 0x60C890;  // $00BBGGRR: a green display
constexpr TColor kInk = 0x183018;

}  // namespace

TTextDisplay::TTextDisplay(QWidget* parent) : TCustomControl(parent) {
    SetColor(kGlass);
    CanvasFont font = Font();
    font.name = "Monospace";
    font.size = 11;
    font.color = kInk;
    SetFont(font);
    // Before the first SetLines the display shows 4 blank lines of 20 columns.
    shown_.assign(kLines, std::string(kColumns, ' '));
}

void TTextDisplay::SetLines(const std::vector<std::string>& lines) {
    if (lines == raw_) return;
    raw_ = lines;
    shown_.clear();
    // Only an empty list gives the blank lines; otherwise exactly as many lines are shown as were
    // given.
    if (lines.empty()) shown_.assign(kLines, std::string(kColumns, ' '));
    for (const std::string& line : lines) {
        // A cell the program never wrote holds 0: shown blank.
        std::string cells = line;
        for (char& c : cells) {
            if (c == '\0') c = ' ';
        }
        shown_.push_back(GbkToUtf8(cells));
    }
    Invalidate();
}

QSize TTextDisplay::sizeHint() const {
    QFont f("Monospace", 11);
    f.setStyleHint(QFont::TypeWriter);
    const QFontMetrics metrics(f);
    // Sized by 20 'M's in a fixed-width font: the widest line, plus a 6-pixel margin on each side.
    return {2 * kMargin + metrics.horizontalAdvance(QString(kColumns, QChar('M'))),
            2 * kMargin + kLines * metrics.height()};
}

void TTextDisplay::Paint(Canvas& canvas) {
    TCustomControl::Paint(canvas);
    canvas.pen.color = kInk;
    canvas.brush.style = BrushStyle::Clear;
    canvas.Rectangle(ClientRect());
    const int height = canvas.TextHeight("M");
    for (std::size_t l = 0; l < shown_.size(); ++l)
        canvas.TextOut(kMargin, kMargin + static_cast<int>(l) * height, shown_[l]);
}

}  // namespace vx::controller
