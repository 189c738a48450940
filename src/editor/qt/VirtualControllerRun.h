// The virtual controller the tool runs for the user (PLC > Virtual
// controller): vxController, found as the tool's own programs are (beside
// the tool, or the command in VXTORVIN_LAUNCH_VXCONTROLLER), with its window
// and its COM1 on a link in a private folder of the machine-wide scratch
// folder. Its flash is its default one, so the last program is there at the
// next start. Once it prints its link, every serial port of the tool leads
// there (SetVirtualControllerLink) until it ends: by Stop, by the user
// closing its window, or with the tool, also when the tool is killed (its
// parent-death signal ends it as SIGTERM would, its emulator with it). The
// window never waits for its end, which saves its flash; only the tool's own
// end does.
#pragma once

#include <QObject>
#include <QProcess>
#include <QTimer>
#include <string>

namespace vx {

class TVirtualControllerRun : public QObject {
    Q_OBJECT

  public:
    explicit TVirtualControllerRun(QObject* parent = nullptr);
    ~TVirtualControllerRun() override;  // ends it

    // Starts it; false, with Problem() saying why in the interface language,
    // when it could not be started. Its link comes later (LinkReady).
    bool Start();
    // Ends it without waiting: the ports lead to their devices again at once,
    // it saves its flash and ends (Ended); one that does not end in time is
    // killed.
    void Stop();
    // Stop, and waits for its end (the tool's own end).
    void StopAndWait();
    bool Running() const;  // started and not yet ended
    bool Stopping() const { return Running() && stopping_; }
    // A start asked for while it is still ending: made when it has ended.
    void SetStartWhenEnded(bool start) { startWhenEnded_ = start; }
    bool StartWhenEnded() const { return startWhenEnded_; }
    void SetEndWaitMs(int ms) { endWait_.setInterval(ms); }
    bool LinkUp() const { return linkUp_; }
    const std::string& Link() const { return link_; }
    const std::string& Problem() const { return problem_; }
    qint64 ProcessId() const { return process_.processId(); }

  signals:
    void LinkReady();  // its link is there and the ports lead to it
    void Ended();      // it ended (whoever ended it); the ports lead back

  private:
    void ReadOutput();
    void Finished();

    QProcess process_;
    QTimer endWait_;      // from Stop to the kill of one that did not end
    std::string folder_;  // the private folder of the link
    std::string link_;
    std::string problem_;
    std::string pending_;  // output not yet a whole line
    bool linkUp_ = false;
    bool stopping_ = false;
    bool startWhenEnded_ = false;
};

}  // namespace vx
