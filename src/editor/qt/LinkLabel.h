// `TLinkLabel`: a label of the start page and the about box that keeps its
// whole text but shows each line shortened in the middle ("...") when it is
// wider than the label, so a long path or link is never cut off at its end.
// As a link it changes colour while the mouse is over it and reports clicks.
// A link takes the mouse over its text only, wherever the label's alignment
// and reading direction put it: beside the text the mouse is over whatever
// lies under the label, as if the label were as wide as its text.
#pragma once

#include <QColor>
#include <QLabel>
#include <QRect>
#include <QRegion>
#include <QString>
#include <vector>

namespace vx {

class TLinkLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TLinkLabel(QWidget* parent = nullptr);

    // Makes the label a link: its text colour away from and under the mouse.
    void SetLinkColors(const QColor& normal, const QColor& hover);
    // The colour the text is drawn in now.
    QColor TextColor() const;

  signals:
    void Clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // A line as shown: its text, shortened to the label's width, and the
    // rectangle the text takes.
    struct Line {
        QString shown;
        QRect place;
    };
    std::vector<Line> Lines() const;
    QRegion TextArea() const;
    // A link takes the mouse where its text stands, and nowhere else.
    void FitMouseAreaToText();
    void SetTextColor(const QColor& color);

    bool link_ = false;
    QColor normal_, hover_;
};

}  // namespace vx
