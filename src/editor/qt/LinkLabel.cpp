/*
 * A plain-text label that SetLinkColors turns into a link: underlined, with a pointing cursor, and
 * a colour that swaps between the normal and hover ones as the mouse enters and leaves. Lines
 * works out where each text line is drawn, and TextArea joins those rectangles. The widget's mask
 * is kept fitted to them, so only the text takes the mouse, and a left release over the text emits
 * Clicked.
 */
#include "editor/qt/LinkLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>

namespace vx {

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void TLinkLabel::SetLinkColors(const QColor& normal, const QColor& hover) {
    // Until this runs, the label takes no hover colours, fits no mask and never emits Clicked.
    link_ = true;
    normal_ = normal;
    hover_ = hover;
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    SetTextColor(normal);
    FitMouseAreaToText();
}

QColor TLinkLabel::TextColor() const {
    return palette().color(QPalette::WindowText);
}

void TLinkLabel::SetTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

std::vector<TLinkLabel::Line> TLinkLabel::Lines() const {
    const QFontMetrics metrics(font());
    const QRect area = contentsRect();
    const QStringList texts = text().split(QLatin1Char('\n'));
    const int height = metrics.lineSpacing() * static_cast<int>(texts.size());
    int y = area.top();
    if (alignment() & Qt::AlignVCenter) y += (area.height() - height) / 2;
    std::vector<Line> lines;
    for (const QString& text : texts) {
        Line line;
        // A line too long for the width loses its middle, so both ends stay visible.
        line.shown = metrics.elidedText(text, Qt::ElideMiddle, area.width());
        const QRect row(area.left(), y, area.width(), metrics.lineSpacing());
        // Right to left, a left-aligned line stands at the right.
        line.place = QStyle::alignedRect(
            layoutDirection(), alignment() & Qt::AlignHorizontal_Mask,
            QSize(metrics.horizontalAdvance(line.shown), metrics.lineSpacing()), row);
        lines.push_back(line);
        y += metrics.lineSpacing();
    }
    return lines;
}

QRegion TLinkLabel::TextArea() const {
    QRegion area;
    for (const Line& line : Lines())
        area += line.place;
    return area;
}

void TLinkLabel::FitMouseAreaToText() {
    if (!link_) return;
    const QRegion text = TextArea();
    // The mask routes the mouse beside the text to what lies under the label.
    setAttribute(Qt::WA_TransparentForMouseEvents, text.isEmpty());
    if (!text.isEmpty() && text != mask()) setMask(text);
}

void TLinkLabel::paintEvent(QPaintEvent*) {
    FitMouseAreaToText();  // the text may have changed since it was last shown
    QPainter painter(this);
    painter.setPen(TextColor());
    for (const Line& line : Lines())
        painter.drawText(line.place, Qt::AlignCenter, line.shown);
}

void TLinkLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    FitMouseAreaToText();
}

void TLinkLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    FitMouseAreaToText();
}

void TLinkLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::LayoutDirectionChange:
        case QEvent::ContentsRectChange:
        case QEvent::StyleChange:
            FitMouseAreaToText();
            break;
        default:
            break;
    }
}

void TLinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    if (link_) SetTextColor(hover_);
}

void TLinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    if (link_) SetTextColor(normal_);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Released over the text, where it was pressed.
    if (link_ && event->button() == Qt::LeftButton &&
        TextArea().contains(event->position().toPoint()))
        emit Clicked();
}

}  // namespace vx
