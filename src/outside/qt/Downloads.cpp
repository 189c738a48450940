/*
 * Runs the transfer of an image to a serial port behind a modal progress window. vx_Downloads
 * reads the image, shows TDownloadsFrm, then shows a message with the outcome, unless a presenter
 * set through SetDownloadsPresenter takes over the whole call. exec() starts a worker thread that
 * runs BootDownload. Its Observer posts stage and progress news back to the window's thread and
 * reads the cancel_ flag that the window sets. Finished joins the worker and closes the dialog
 * with the outcome.
 */
#include "outside/qt/Downloads.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "model/LadderProgram.h"
#include "outside/DownloadRequest.h"
#include "platform/MessageBox.h"
#include "updater/PosixSerialLink.h"

namespace vx {
namespace {

// The language vx_Downloads uses for its window and message; it is Chinese until
// SetDownloadsChinese changes it.
bool& DownloadsChinese() {
    static bool chinese = true;
    return chinese;
}

// When set, the presenter stands in for all of vx_Downloads, the window and the message box alike.
DownloadsPresenter& Presenter() {
    static DownloadsPresenter presenter;
    return presenter;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// Hands the transfer's news to the window's thread.
class TDownloadsFrm::Observer final : public DownloadObserver {
  public:
    explicit Observer(TDownloadsFrm* frm) : frm_(frm) {}
    // This runs on the worker thread. The queued call runs ShowStage later on the window's own
    // thread, the only thread where its widgets may be touched.
    void Stage(DownloadStage stage) override {
        QMetaObject::invokeMethod(
            frm_, [f = frm_, stage] { f->ShowStage(stage); }, Qt::QueuedConnection);
    }
    void Progress(std::size_t done, std::size_t total) override {
        QMetaObject::invokeMethod(
            frm_, [f = frm_, done, total] { f->ShowProgress(done, total); }, Qt::QueuedConnection);
    }
    // Also read on the worker thread, so a Cancel click reaches the transfer through this flag
    // rather than through a queued call.
    bool CancelRequested() override { return frm_->cancel_; }

  private:
    TDownloadsFrm* frm_;
};

TDownloadsFrm::TDownloadsFrm(int port, std::vector<std::uint8_t> image, bool chinese,
                             QWidget* owner, DownloadTimes times)
    : QDialog(owner), port_(port), image_(std::move(image)), chinese_(chinese), times_(times) {
    setObjectName(QStringLiteral("DownloadsFrm"));
    setWindowTitle(chinese_ ? QStringLiteral("下载") : QStringLiteral("Download"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setMinimumWidth(320);
    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setTextVisible(false);  // the line above says how far the stage is
    cancelButton_ =
        new QPushButton(chinese_ ? QStringLiteral("取消(&C)") : QStringLiteral("&Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1_);
    layout->addWidget(progressBar1_);
    layout->addLayout(buttons);
    connect(cancelButton_, &QPushButton::clicked, this, &TDownloadsFrm::Cancel);
    ShowStage(DownloadStage::Connecting);
}

// Cancelling and joining here keeps the worker's pointer to this window from outliving the window.
TDownloadsFrm::~TDownloadsFrm() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

int TDownloadsFrm::exec() {
    if (!worker_.joinable()) {
        // The guard keeps a second exec() from starting another transfer. The worker ends by
        // posting Finished, which is what closes the dialog.
        worker_ = std::thread([this] {
            PosixSerialLink link;
            BootDownload download(link, TheSystemClock(), times_);
            Observer observer(this);
            DownloadOutcome outcome = download.Run(port_, image_, &observer);
            QMetaObject::invokeMethod(
                this, [this, outcome] { Finished(outcome); }, Qt::QueuedConnection);
        });
    }
    return QDialog::exec();
}

// Escape and the close button only ask for cancellation. The window stays open until the worker
// reports and Finished closes it.
void TDownloadsFrm::reject() {
    Cancel();
}

void TDownloadsFrm::Cancel() {
    cancel_ = true;
    cancelButton_->setEnabled(false);
    label1_->setText(chinese_ ? QStringLiteral("正在取消。。。") : QStringLiteral("Cancelling..."));
}

void TDownloadsFrm::ShowStage(DownloadStage stage) {
    stage_ = stage;
    // The stage is stored even after cancelling, but the label keeps saying that cancelling is
    // under way.
    if (cancel_) return;
    label1_->setText(Q(DownloadStageText(stage, port_, 0, chinese_)));
    // The bar measures what the line above it says: each stage from 0.
    if (stage != DownloadStage::Starting) progressBar1_->setValue(0);
}

void TDownloadsFrm::ShowProgress(std::size_t done, std::size_t total) {
    // A zero total would divide by zero. With done 3 and total 8, percent is 300 / 8 = 37, rounded
    // down.
    if (cancel_ || total == 0) return;
    const int percent = static_cast<int>(done * 100 / total);
    label1_->setText(Q(DownloadStageText(stage_, port_, percent, chinese_)));
    progressBar1_->setValue(percent);
}

void TDownloadsFrm::Finished(const DownloadOutcome& outcome) {
    outcome_ = outcome;
    // The worker posts this as its last act, so the join only waits for the thread to return.
    if (worker_.joinable()) worker_.join();
    // The window's last look says how it ended, whatever the message box says after.
    label1_->setText(Q(DownloadEndText(outcome_, chinese_)));
    if (outcome_.Ok()) progressBar1_->setValue(100);
    cancelButton_->setEnabled(false);
    // exec() returns Accepted only for a successful outcome.
    done(outcome_.Ok() ? QDialog::Accepted : QDialog::Rejected);
}

void SetDownloadsChinese(bool chinese) {
    DownloadsChinese() = chinese;
}

DownloadsPresenter SetDownloadsPresenter(DownloadsPresenter presenter) {
    // Returns the presenter it replaces, so the caller can put it back.
    DownloadsPresenter before = std::move(Presenter());
    Presenter() = std::move(presenter);
    return before;
}

int vx_Downloads(QWidget* owner, const char* imagePath, std::uint32_t word) {
    // A null path is read as an empty string.
    const std::string path = imagePath ? imagePath : "";
    if (Presenter()) return Presenter()(owner, path, word);
    const bool chinese = DownloadsChinese();
    const DownloadRequest request = UnpackDownloadWord(word);
    DownloadOutcome outcome;
    // The port is filled in first, so the message can name it even when the image cannot be read.
    outcome.port = request.port;
    if (std::optional<std::vector<std::uint8_t>> image = ReadDownloadImage(path)) {
        TDownloadsFrm frm(request.port, std::move(*image), chinese, owner);
        frm.exec();
        outcome = frm.Outcome();
    } else {
        outcome.error = DownloadError::ImageUnreadable;
    }
    ShowMessage({kProductTitle, DownloadMessage(outcome, chinese, path),
                 outcome.Ok() ? MsgIcon::Information : MsgIcon::Exclamation, MsgButtons::Ok});
    // The result is the outcome's DownloadError cast to an int.
    return static_cast<int>(outcome.error);
}

}  // namespace vx
