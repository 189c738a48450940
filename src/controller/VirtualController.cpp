#include "controller/VirtualController.h"

#include <future>

#include "controller/ControllerWorker.h"

namespace vx::controller {

namespace {
const std::optional<std::string> kEnded = std::string("the controller has ended");
}

VirtualController::VirtualController() = default;

VirtualController::~VirtualController() {
    Shutdown();
}

bool VirtualController::Start(const ControllerOptions& options, ControllerListener* listener) {
    Shutdown();
    std::unique_lock lock(calls_);
    error_.clear();
    auto worker = std::make_unique<ControllerWorker>();
    if (!worker->Open(options, listener, error_)) return false;
    device_ = worker->Device();
    link_ = options.link;
    worker_ = std::move(worker);
    thread_ = std::thread([w = worker_.get()] { w->Run(); });
    return true;
}

void VirtualController::Shutdown() {
    // Waits for the calls under way (their tasks come before the end).
    std::unique_lock lock(calls_);
    if (!worker_) return;
    worker_->Post([w = worker_.get()] { w->Quit(); });
    if (thread_.joinable()) thread_.join();
    worker_.reset();
}

template <class Result>
Result VirtualController::Ask(std::function<Result(ControllerWorker&)> task, Result ended) {
    // From the listener, on the controller's own thread: at once (the
    // thread outlives its listener's calls).
    if (worker_ && worker_->OnThread()) return task(*worker_);
    std::shared_lock lock(calls_);
    if (!worker_) return ended;
    auto promise = std::make_shared<std::promise<Result>>();
    auto answer = promise->get_future();
    worker_->Post([promise, task, w = worker_.get()] { promise->set_value(task(*w)); });
    return answer.get();
}

ControllerStatus VirtualController::Status() {
    return Ask<ControllerStatus>([](ControllerWorker& w) { return w.Status(); }, {});
}

PanelSnapshot VirtualController::Panel() {
    return Ask<PanelSnapshot>([](ControllerWorker& w) { return w.Panel(); }, {});
}

std::optional<std::string> VirtualController::SetInput(int index, bool on) {
    return Ask<std::optional<std::string>>(
        [index, on](ControllerWorker& w) { return w.SetInput(index, on); }, kEnded);
}

void VirtualController::PostInput(int index, bool on, InputDone done) {
    if (worker_ && worker_->OnThread()) {
        const auto error = worker_->SetInput(index, on);
        if (done) done(error);
        return;
    }
    std::shared_lock lock(calls_);
    if (!worker_) {
        if (done) done(kEnded);
        return;
    }
    worker_->Post([index, on, done = std::move(done), w = worker_.get()] {
        const auto error = w->SetInput(index, on);
        if (done) done(error);
    });
}

std::optional<std::string> VirtualController::Read(BoardDevice device, int index, int& value) {
    struct Answer {
        std::optional<std::string> error;
        int value = 0;
    };
    const Answer a = Ask<Answer>(
        [device, index](ControllerWorker& w) {
            Answer r;
            r.error = w.Read(device, index, r.value);
            return r;
        },
        Answer{kEnded, 0});
    value = a.value;
    return a.error;
}

ControllerStatus VirtualController::SetRunSwitch(bool run) {
    return Ask<ControllerStatus>([run](ControllerWorker& w) { return w.SetRunSwitch(run); }, {});
}

bool VirtualController::RunSwitch() {
    return Ask<bool>([](ControllerWorker& w) { return w.RunSwitch(); }, true);
}

std::optional<std::string> VirtualController::Step() {
    return Ask<std::optional<std::string>>([](ControllerWorker& w) { return w.Step(); }, kEnded);
}

}  // namespace vx::controller
