#pragma once
// One run of a command that must not run again while it runs: a second press of its button, or
// of its key, that reaches the window while the first is still working (a message box or a
// dialog it shows lets the window's events through) does nothing.
//
//   void frmX::twbOK_Click()
//   {
//       const ui::CommandRun run(m_okRunning);
//       if (run.alreadyRunning()) return;
//       ...
//   }

namespace vq::ui {

class CommandRun {
public:
    explicit CommandRun(bool& running) : running_(running), first_(!running) { running_ = true; }
    ~CommandRun()
    {
        if (first_) running_ = false;
    }
    CommandRun(const CommandRun&) = delete;
    CommandRun& operator=(const CommandRun&) = delete;

    bool alreadyRunning() const { return !first_; }

private:
    bool& running_;
    bool first_;
};

}  // namespace vq::ui
