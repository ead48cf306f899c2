#pragma once

#include "classification/classificacao_modelo.h"
#include "classification/dialogos_classificacao.h"
#include "classification/gravacao_pesagem.h"
#include "classification/ocorrencias_pendentes.h"
#include "devices/imprime_etiqueta.h"
#include "devices/parametrizacao_periferico.h"
#include "framework/entradas_estacao.h"
#include "framework/estado_estacao.h"

#include <QDate>
#include <QObject>
#include <functional>
#include <optional>

class LeitorSerial;

// What the window of the classification after weighing shows.
struct EstadoTelaPesagem {
    QDate dataAbate;
    QString estacao;
    QString cracha;
    bool crachaSomenteLeitura = false;
    bool semPortaSerial = false;
    bool manual = false;
    bool impressaoAutomatica = true;
    bool limpezaLeitor = true;         // the keyboard-wedge timer empties the badge box
    bool bloqueiaColar = false;        // a keyboard-wedge station: no pasting into the badge box
    bool leitorAtivo = false;
    bool configurarHabilitado = true;
    QString loteSequencia, loteNumero, sequenciaAbate;
    QVector<CarcacaPesada> classificadas;
    bool painelOcorrencias = false;
    QVector<OpcaoLista> ocorrencias;
    QVariant ocorrencia;               // the chosen occurrence id
    QVector<OcorrenciaPendente> pendentes;
    QString bandaOcorrencia = QStringLiteral("A");
    bool modoExclusaoOcorrencia = false;
    QString porta1, porta2;
    int focoCampo = 0;                 // 0 badge; CamposClassificacao::kBandaOcorrencia, kOcorrencia
    bool fechar = false;               // the "XALTS" command: the window closes
    LinhasMensagem mensagens;
};

// "Classificação Final" of the plants that classify at the scale: each badge read is linked to
// its lot's next free weighing, whose classification (gender, destination, typing, quality,
// address) the carcass takes, with the quality occurrences noted; then its labels are printed.
// The link, the copy and the occurrences commit together; the label printing is recorded on the
// carcass only when it succeeded.
class ClassificacaoFinalPesagem : public QObject, public EntradasEstacao {
    Q_OBJECT
public:
    explicit ClassificacaoFinalPesagem(DialogosClassificacao& dialogos, QObject* parent = nullptr);
    ~ClassificacaoFinalPesagem() override;

    static constexpr int kTempoLeitorTecladoMs = 620;

    const EstadoTelaPesagem& estado() const { return e_; }
    const TParametrosClassificacao& parametros() const { return p_; }

    void abre() override;
    void fecha() override;
    void teclaFuncao(int codigo) override;
    void codigoLido(const QString& codigo) override;
    void alteraDataAbate() override;

    void pacoteLeitor(const QString& texto);
    void textoCracha(const QString& texto);
    // The keyboard-wedge timer emptied the badge box.
    void crachaLimpoPeloLeitor();
    // Enter in the badge box.
    void LeCrachaDigitado();
    void ExecutaComandoCodigoBarras(const QString& texto);

    void B_GravaClick();
    void b_UltimaEtiquetaClick();
    void SegundaVia(const QString& codigoBarras, const QString& porta, const QString& banda);
    // "<F9> &Imprime" of the second-copy dialog (badge typed or read there); true when it closes.
    bool segundaViaDoCracha(const QString& texto, const QString& porta = {});
    QStringList portasSimultaneas() const;
    void alternaManual();
    void alternaImpressaoAutomatica();
    void configuraLeitor();
    void mudaPortas(const QString& porta1, const QString& porta2);
    void escolheOcorrencia(const QVariant& id);
    void bandaOcorrencia(const QString& banda);
    void btnAdicionarOcorrenciaClick();
    void btnExcluirOcorrenciaClick(int indice);
    void atualizaListas();

    LeitorSerial* leitor() { return leitor_; }
    TImprimeEtqClass& impressao() { return impressao_; }
    int instrucoesUltimaGravacao() const { return instrucoes_; }
    // The window's second-copy and port dialogs, asked for by command barcodes.
    std::function<void()> abreSegundaVia;

signals:
    void estadoMudou();

private:
    void le(const QString& cracha, bool salvaMesmoRecusado);
    bool VerificaSequenciaImpressao(qint64 sequencia);
    void ConfiguraCampoCracha();
    bool verificaLayout();
    void imprime();
    void limpaRegistro();

    DialogosClassificacao& dialogos_;
    TParametrosClassificacao p_;
    TParametrizacaoPeriferico periferico_;
    QString tipoSequencia_;
    EstadoTelaPesagem e_;
    std::optional<RegistroPesagem> registro_;
    QString vCracha_;
    QString vBanda_;
    OcorrenciasPendentes ocorrencias_;
    TImprimeEtqClass impressao_;
    LeitorSerial* leitor_ = nullptr;
    bool configurado_ = false;
    int instrucoes_ = 0;
};
