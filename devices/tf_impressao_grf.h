#pragma once

#include "devices/impressao_grf.h"

#include <QDialog>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Impressão Etiquetas GRF": the calling screen puts its label layouts in filter key 99 and
// shows this screen modally.
class TF_ImpressaoGRF7 : public QDialog {
    Q_OBJECT
public:
    explicit TF_ImpressaoGRF7(QWidget* parent = nullptr);

    ImpressaoGRF& logica() { return logica_; }
    QTableWidget* gridPacotes() const { return gridPacotes_; }
    QTableWidget* gridLayouts() const { return gridLayouts_; }
    QPushButton* btnArquivos() const { return btnArquivos_; }

    void B_ArquivosClick();
    void B_PortaClick();
    void B_SairClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void mostraPacotes();
    void lePacotes();

    ImpressaoGRF logica_;
    QTabWidget* paginas_;
    QTableWidget* gridPacotes_;
    QTableWidget* gridLayouts_;
    QPushButton* btnArquivos_;
    bool carregado_ = false;
};

// "Selecionar Arquivos": the files of the chosen packages and the log of their upload.
class TF_ImpressaoGRF7_Enviar : public QDialog {
    Q_OBJECT
public:
    TF_ImpressaoGRF7_Enviar(const QString& sPorta, QList<ArquivoGRF> arquivos,
                            QWidget* parent = nullptr);

    EnvioGRF& logica() { return envio_; }
    QTableWidget* grid() const { return grid_; }
    QPlainTextEdit* memoLog() const { return log_; }
    QPushButton* btnEnviar() const { return btnEnviar_; }

    void B_EnviarClick();

private:
    void mostraArquivos();
    void leMarcas();

    EnvioGRF envio_;
    QTableWidget* grid_;
    QPlainTextEdit* log_;
    QPushButton* btnEnviar_;
};
