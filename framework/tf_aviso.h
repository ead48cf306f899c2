#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The warning box: a large dark-red text with OK, or Yes/No, and an optional error sound.
class TF_Aviso : public QDialog {
    Q_OBJECT
public:
    explicit TF_Aviso(QWidget* parent = nullptr);

    QLabel* lblAviso;
    QPushButton* btnSim;
    QPushButton* btnOk;
    QPushButton* btnNao;

    // The text trimmed in the label at the font size given (16 when 0), the sound when asked.
    void prepara(const QString& texto, int tamanhoFonte, bool tocaSom);

    bool DisparaSomErro = false;
    int resposta = 0;   // 1 OK, 6 Yes, 7 No

    static constexpr int kOk = 1;
    static constexpr int kSim = 6;
    static constexpr int kNao = 7;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void responde(int valor);
};

// Shows TF_Aviso with OK only: the text trimmed, the font size given, the sound when asked.
void MostraAviso(const QString& texto, int tamanhoFonte, bool tocaSom);
