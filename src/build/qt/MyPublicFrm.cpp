/*
 * Shows one local HTML page in a top-level window, or a "page not found" notice when the file is
 * missing, in a text browser that fills the window and opens links externally. Escape closes the
 * window. Each ShowPage call reloads the content and matches the window's modality to any modal
 * dialog already open. It centres the window on the parent's screen only when the window is
 * hidden, then raises and activates it.
 */
#include "build/qt/MyPublicFrm.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace vx {

// The size is clamped to the area, then centred. Example: 800x600 wanted in (0,0,1024,500) gives
// 800x500 at x = (1024-800)/2 = 112, y = 0.
QRect CentredWithin(QSize wanted, const QRect& area) {
    const QSize size(std::min(wanted.width(), area.width()),
                     std::min(wanted.height(), area.height()));
    return QRect(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
}

TMyPublicFrm::TMyPublicFrm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("MyPublicFrm"));
    resize(kWidth, kHeight);
    webBrowser1_ = new QTextBrowser(this);
    webBrowser1_->setObjectName(QStringLiteral("WebBrowser1"));
    webBrowser1_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(webBrowser1_);
}

void TMyPublicFrm::keyPressEvent(QKeyEvent* event) {
    // Keypad Escape also counts, but Escape with Shift, Ctrl or Alt goes on to the base class.
    if (event->key() == Qt::Key_Escape &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMyPublicFrm::ShowPage(const QString& caption, const std::string& page) {
    setWindowTitle(caption);
    const QString path = QString::fromStdString(page);
    if (QFileInfo::exists(path)) {
        webBrowser1_->setSource(QUrl::fromLocalFile(path));
    } else {
        webBrowser1_->setHtml(QStringLiteral("<p>页面不存在 (page not found): ") +
                              path.toHtmlEscaped() + QStringLiteral("</p>"));
    }
    // Over a dialog that blocks every other window this one must block too,
    // or it would open behind that dialog and take no input.
    QWidget* blocking = QApplication::activeModalWidget();
    const Qt::WindowModality modality =
        blocking != nullptr && blocking != this ? Qt::ApplicationModal : Qt::NonModal;
    // Qt ignores a modality change on a visible window until it is hidden and shown again.
    if (isVisible() && windowModality() != modality) hide();
    setWindowModality(modality);
    // A window the user moved keeps its place unless the hide above ran.
    if (!isVisible()) {
        QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : nullptr;
        if (screen == nullptr) screen = QGuiApplication::primaryScreen();
        if (screen != nullptr)
            setGeometry(CentredWithin({kWidth, kHeight}, screen->availableGeometry()));
    }
    show();
    raise();
    activateWindow();
}

}  // namespace vx
