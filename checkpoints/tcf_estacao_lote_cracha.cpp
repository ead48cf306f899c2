/*
 * Builds the lot panel, the badge row and the confirm button of a station window, and copies an
 * EstadoLoteCracha into them. montaLoteECracha and criaConfirma create the widgets and register
 * them by field code. mostraLoteECracha and mostraLeitor must run after them, because they write
 * into those widgets.
 */
#include "checkpoints/tcf_estacao_lote_cracha.h"

#include "checkpoints/estado_lote_cracha.h"
#include "devices/codigos_campo.h"
#include "devices/indicador_leitor.h"
#include "framework/estilo_estacao.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace EstiloEstacao;

// These checks make the window's field codes match the key codes the logic switches on, so
// shortcuts and highlights point at the same fields.
static_assert(TCF_EstacaoLoteCracha::kCampoCracha == CodigoCampo::F4);
static_assert(TCF_EstacaoLoteCracha::kCampoConfirma == CodigoCampo::F12);

TCF_EstacaoLoteCracha::TCF_EstacaoLoteCracha(EntradasEstacao& logica, QWidget* parent)
    : TCF_Estacao7(logica, parent) {}

void TCF_EstacaoLoteCracha::montaLoteECracha(QVBoxLayout* coluna) {
    auto* lote = new QFrame(Corpo);
    lote->setObjectName(QStringLiteral("pnlLote"));
    aplica(lote, Papel::PainelLeitura);
    auto* l = new QHBoxLayout(lote);
    l->setContentsMargins(8, 2, 8, 2);
    lblNumeroLote = valor(lote, 20, QStringLiteral("lblNumeroLote"));
    lblSequencia = valor(lote, 20, QStringLiteral("lblSequencia"));
    lblQuantidade = valor(lote, 20, QStringLiteral("lblQuantidade"));
    lblProcedencia = valor(lote, 20, QStringLiteral("lblProcedencia"));
    edtDataAbate = criaCaixaLeitura(lote, QStringLiteral("edtDataAbate"), 20);
    edtDataAbate->setAlignment(Qt::AlignCenter);
    // The stretch factors give Quantidade and Data Abate three parts each and the other displays
    // two.
    l->addWidget(mostrador(lote, QStringLiteral("Nº Lote"), lblNumeroLote), 2);
    l->addWidget(mostrador(lote, QStringLiteral("Sequência"), lblSequencia), 2);
    l->addWidget(mostrador(lote, QStringLiteral("Quantidade"), lblQuantidade), 3);
    l->addWidget(mostrador(lote, QStringLiteral("Procedência"), lblProcedencia), 2);
    l->addWidget(mostrador(lote, QStringLiteral("Data Abate"), edtDataAbate), 3);
    coluna->addWidget(lote);

    lblSeqAbate = valor(Corpo, 28, QStringLiteral("lblSeqAbate"));
    aplica(lblSeqAbate, Papel::ValorDestaque);
    edtCracha = criaEdit(kCampoCracha, 28, 20);
    edtCracha->setObjectName(QStringLiteral("edtCracha"));
    poeMaiusculas(edtCracha);
    auto* linhaCracha = new QHBoxLayout;
    linhaCracha->addWidget(mostrador(Corpo, QStringLiteral("Seq. Abate"), lblSeqAbate), 1);
    // The badge field is registered under its own shortcut code, so the logic's campoAtivo and
    // highlights find it.
    linhaCracha->addWidget(adicionaCampo(kCampoCracha, kCampoCracha, QStringLiteral("Crachá"), edtCracha), 3);
    coluna->addLayout(linhaCracha);
}

QFrame* TCF_EstacaoLoteCracha::criaConfirma(std::function<void()> confirma) {
    btnConfirma = new QPushButton(QStringLiteral("Confirma"), Corpo);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma->setFont(fonte(this, 22));
    // Keeps the button from acting as an auto-default button that Enter could press.
    btnConfirma->setAutoDefault(false);
    // The button is the font's line height plus 26 pixels tall.
    btnConfirma->setMinimumHeight(btnConfirma->fontMetrics().height() + 26);
    registraCampo(kCampoConfirma, btnConfirma);
    defineCampoConfirma(kCampoConfirma);
    // The click is routed through chama instead of calling confirma directly.
    connect(btnConfirma, &QPushButton::clicked, this, [this, confirma] { chama(confirma); });
    return adicionaCampo(kCampoConfirma, kCampoConfirma, QString(), btnConfirma);
}

void TCF_EstacaoLoteCracha::mostraLoteECracha(const EstadoLoteCracha& e) {
    poeTexto(lblNumeroLote, e.numeroLote);
    poeTexto(lblSequencia, e.sequenciaLote);
    poeTexto(lblQuantidade, e.quantidade);
    poeTexto(lblProcedencia, e.procedencia);
    poeTexto(edtDataAbate, e.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    poeTexto(lblSeqAbate, e.seqAbate);
    poeTexto(edtCracha, e.cracha);
    // The badge legend and shortcut come from the state. Under the label method they read
    // "Etiqueta" with no shortcut.
    poeTexto(legendaDoCampo(kCampoCracha), e.rotuloCracha);
    poeTexto(atalhoDoCampo(kCampoCracha), e.atalhoCracha);
}

void TCF_EstacaoLoteCracha::mostraLeitor(IndicadorLeitor* lampada, LeitorSerial* leitor, bool ativo) {
    // The lamp is bound to a reader only once per new reader. With the same reader nothing is
    // done. With no reader the lamp just shows the given flag.
    if (leitor && leitor != leitorLigado_) {
        lampada->vincula(leitor);
        leitorLigado_ = leitor;
    } else if (!leitor) {
        lampada->mostra(ativo);
    }
}
