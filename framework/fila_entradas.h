#pragma once

#include <QVector>
#include <functional>

// The one queue of a station's inputs. A step (a key, a reading, a click) runs at once when no
// other is running; one that arrives while a step runs (a dialog's event loop delivers keys and
// reader packets) waits and runs after it, in order of arrival. Nothing re-enters a step.
class FilaEntradas {
public:
    using Passo = std::function<void()>;

    // How each step is run; the window puts in one that shows a step's failure to the operator.
    // Without one a failure leaves executa (the steps still waiting stay queued).
    void defineExecutor(std::function<void(const Passo&)> executor) {
        executor_ = std::move(executor);
    }

    // Runs the step now and then the steps queued meanwhile, or queues it behind the running one.
    void executa(Passo passo);

    bool ocupada() const { return ocupada_; }
    qsizetype pendentes() const { return pendentes_.size(); }

private:
    void roda(const Passo& passo);

    std::function<void(const Passo&)> executor_;
    QVector<Passo> pendentes_;
    bool ocupada_ = false;
};
