#pragma once
// The 60-second countdown between two requests for an e-mail verification code, one holder
// per e-mail address, kept for the whole run. Values below 1 mean the countdown is over.
#include "shared/state/family.h"
#include "tool/timer/loop_task.h"

#include <QString>

#include <memory>

class EmailTimeLoopVM : public state::Holder<int> {
public:
    void start();
    bool isRunning() const { return m_loopTask && m_loopTask->running(); }
    bool isFinish() const { return m_loopTask && m_loopTask->finished(); }

protected:
    int build() override;

private:
    std::unique_ptr<LoopTask> m_loopTask;
};

struct QStringStdHash {
    size_t operator()(const QString& s) const { return qHash(s); }
};

using EmailTimeLoopVMFamily = state::Family<QString, EmailTimeLoopVM, QStringStdHash>;
EmailTimeLoopVMFamily& emailTimeLoopVMProvider();
