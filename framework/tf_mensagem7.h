#pragma once

#include "module/dialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class TNumEdit;

// The large message dialog of the slaughter line: a red text with OK (and optionally Cancel) that
// can also ask for a printer port, a sequence number or, in the ear-tag maintenance, the pieces and
// bands of a label; it may close itself after a while.
class TF_Mensagem7 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Mensagem7(QWidget* parent = nullptr);

    // Sets texts, visible parts and modes from a request.
    void aplica(const PedidoMensagem& pedido);
    RespostaMensagem resposta() const;

    QLabel* Panel1;
    QLabel* lblMensagem;
    QComboBox* ComboBox1;
    TNumEdit* edtSeq;
    QFrame* pnlParametros;
    QCheckBox* chkTraseiro;
    QCheckBox* chkPontaAgulha;
    QCheckBox* chkDianteiro;
    QCheckBox* chkBandaA;
    QCheckBox* chkBandaB;
    QPushButton* SpeedButton1;
    QPushButton* btnCancelar;
    QTimer* TimerFecha;

    bool p_manutencao = false;
    bool p_AposPesagem = false;
    bool vConfirmado = false;
    bool tocaSom = true;

    static const QStringList& portas();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void confirma();
    void cancela();
};

// The label options of the maintenance mode go to the screen through the session's filter rows:
// key 1 the numbers of the ticked pieces, key 2 "A"/"1" and "B"/"2" for the ticked bands.
void gravaOpcoesEtiqueta(const RespostaMensagem& resposta);
