// The virtual controller's window: a KZ6 on the desk. It shows the model the
// program was built for and the link, the state, the RUN, ERR and COM lamps,
// the inputs X as switches a click turns on and off or push buttons (a right
// click changes the kind, remembered per flash file), the outputs Y as
// lamps, the text display and the scans per second, with the RUN/STOP switch
// and, in STOP, a button that runs one scan; its menu keeps it on top of the
// other windows when asked. Its texts are in the interface language of the
// tool's settings; its own settings are in ControllerSettings.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <set>
#include <vector>

#include "controller/ControllerSettings.h"
#include "controller/VirtualController.h"
#include "controller/qt/InputSwitch.h"
#include "controller/qt/Lamp.h"
#include "controller/qt/TextDisplay.h"
#include "platform/qt/SpeedButton.h"

class QAction;
class QGridLayout;
class QGroupBox;
class QMenuBar;

namespace vx::controller {

class TControllerFrm : public QWidget, private ControllerListener {
    Q_OBJECT
  public:
    explicit TControllerFrm(bool chinese, QWidget* parent = nullptr);
    ~TControllerFrm() override;

    // Starts the controller the window shows; false with Error().
    bool StartController(const ControllerOptions& options);
    // Ends it (also on closing the window).
    void StopController();
    const std::string& Error() const { return error_; }
    VirtualController& Controller() { return controller_; }

    // What the window shows, for tests.
    TInputSwitch* InputSwitch(int point) const;
    TLamp* OutputLamp(int point) const;
    TLamp* RunLamp() const { return runLamp_; }
    TLamp* ErrLamp() const { return errLamp_; }
    TLamp* ComLamp() const { return comLamp_; }
    QLabel* StateLabel() const { return state_; }
    QLabel* ModelLabel() const { return model_; }
    QLabel* ScansLabel() const { return scans_; }
    TTextDisplay* Display() const { return display_; }
    TSpeedButton* RunButton() const { return run_; }
    TSpeedButton* StopButton() const { return stop_; }
    QPushButton* StepButton() const { return step_; }
    QMenuBar* MenuBar() const { return menuBar_; }
    QAction* StayOnTopItem() const { return stayOnTop_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // From the controller's thread; handed to the window's.
    void StatusChanged(const ControllerStatus& status) override;
    void PanelRead(const PanelSnapshot& panel) override;
    void Traffic() override;
    void Notice(const ControllerNotice& notice) override;

    void ShowStatus(const ControllerStatus& status);
    void ShowPanel(const PanelSnapshot& panel);
    void BuildMenu();
    // True when the points were made anew.
    bool BuildPoints(int inputs, int outputs);
    void InputChanged(int point, bool on);
    void InputKindChanged(int point, InputKind kind);
    void StayOnTopClicked(bool on);
    void ApplyStayOnTop(bool on);
    void SwitchClicked(bool run);
    void StepClicked();
    const char* Text(const char* chinese, const char* english) const {
        return chinese_ ? chinese : english;
    }

    bool chinese_;
    ControllerSettings settings_;
    std::string flash_;
    std::set<int> pushButtons_;  // of the flash file, by point
    VirtualController controller_;
    std::string error_;
    std::string linkText_;
    std::atomic<bool> trafficPosted_{false};

    QLabel* model_ = nullptr;
    QLabel* link_ = nullptr;
    QLabel* state_ = nullptr;
    QLabel* scans_ = nullptr;
    QLabel* notice_ = nullptr;
    TLamp* runLamp_ = nullptr;
    TLamp* errLamp_ = nullptr;
    TLamp* comLamp_ = nullptr;
    QGroupBox* inputsBox_ = nullptr;
    QGroupBox* outputsBox_ = nullptr;
    QGridLayout* inputsGrid_ = nullptr;
    QGridLayout* outputsGrid_ = nullptr;
    std::vector<TInputSwitch*> inputs_;
    std::vector<TLamp*> outputs_;
    TTextDisplay* display_ = nullptr;
    TSpeedButton* run_ = nullptr;
    TSpeedButton* stop_ = nullptr;
    QPushButton* step_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QAction* stayOnTop_ = nullptr;
    QTimer comOff_;
    ControllerStatus status_;
};

}  // namespace vx::controller
