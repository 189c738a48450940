// `TWgDragEscape`: while one of the family's mouse drags goes on (a tab
// dragged along its strip, a size panel's bar), Escape belongs to the drag.
// It comes ahead of any shortcut of the window and reaches the drag wherever
// the keyboard's focus is; the drag is then called off.
#pragma once

#include <QObject>
#include <functional>

namespace vx {

class TWgDragEscape : public QObject {
    Q_OBJECT
  public:
    // `callOff` ends the drag; it runs on the Escape press.
    explicit TWgDragEscape(std::function<void()> callOff, QObject* parent = nullptr);
    ~TWgDragEscape() override;

    // From the drag's start to its end, however it ends.
    void Begin();
    void End();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> callOff_;
    bool watching_ = false;
};

}  // namespace vx
