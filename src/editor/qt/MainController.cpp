// The virtual controller command (PLC > Virtual controller, Ctrl+F6): a
// virtual controller one command away. While it runs, every serial port of
// the tool (F6, F8, the online windows, the updater started from the options
// menu) leads to it, and the port's panel says so; the command again, or
// closing its window, ends it and the ports lead back to their devices.
#include "editor/qt/Main.h"
#include "editor/qt/VirtualControllerRun.h"
#include "platform/MessageBox.h"

namespace vx {

void TMainFrm::ConnectVirtualController() {
    virtualController_ = new TVirtualControllerRun(this);
    QAction* item = Item("VirtualControllerItem");
    // Its key works without a project too, while the PLC menu is disabled.
    addAction(item);
    connect(item, &QAction::triggered, this, &TMainFrm::VirtualControllerItemClick);
    auto portChanged = [this] {
        LookUpPortDevice();
        RefreshPortPanel();
    };
    connect(virtualController_, &TVirtualControllerRun::LinkReady, this, portChanged);
    connect(virtualController_, &TVirtualControllerRun::Ended, this, [this, item, portChanged] {
        // The links that led to it are of no use now.
        EndOnlineWindows();
        item->setChecked(false);
        portChanged();
        // The command pressed again while it was ending starts a new one.
        if (virtualController_->StartWhenEnded()) StartVirtualController();
    });
}

void TMainFrm::VirtualControllerItemClick() {
    QAction* item = Item("VirtualControllerItem");
    // The links open now lead to the device the ports led to before.
    EndOnlineWindows();
    if (virtualController_->Stopping()) {
        // Still saving its flash: the press is kept for its end.
        const bool start = !virtualController_->StartWhenEnded();
        virtualController_->SetStartWhenEnded(start);
        item->setChecked(start);
        return;
    }
    if (virtualController_->Running()) {
        virtualController_->Stop();
        item->setChecked(false);
        // The ports lead back now, before it has ended.
        LookUpPortDevice();
        RefreshPortPanel();
        return;
    }
    StartVirtualController();
}

void TMainFrm::StartVirtualController() {
    QAction* item = Item("VirtualControllerItem");
    if (!virtualController_->Start()) {
        item->setChecked(false);
        ShowMessage(
            {kProductTitle, virtualController_->Problem(), MsgIcon::Exclamation, MsgButtons::Ok});
        return;
    }
    item->setChecked(true);
}

void TMainFrm::EndVirtualController() {
    if (!virtualController_) return;
    virtualController_->disconnect(this);
    virtualController_->StopAndWait();
}

}  // namespace vx
