#pragma once

#include <QString>

class QLabel;
class QProgressBar;

// What a printing run shows while it works: a progress bar and, for some runs, a caption.
class ProgressoImpressao {
public:
    virtual ~ProgressoImpressao() = default;
    // Shows the bar at position 0 (and the caption when asked).
    virtual void mostra(int maximo, bool comLegenda) = 0;
    virtual void avanca() = 0;
    virtual void esconde() = 0;
};

// The screen's own bar and caption label (either may be null).
class ProgressoWidgets : public ProgressoImpressao {
public:
    ProgressoWidgets(QProgressBar* barra, QLabel* legenda) : barra_(barra), legenda_(legenda) {}
    void mostra(int maximo, bool comLegenda) override;
    void avanca() override;
    void esconde() override;

private:
    QProgressBar* barra_;
    QLabel* legenda_;
};
