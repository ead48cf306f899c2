#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "checkpoints/dialogos_estacao_linha.h"
#include "checkpoints/estado_tela_ponto1.h"
#include "checkpoints/ponto1_lote.h"
#include "checkpoints/ponto1_modelo.h"
#include "devices/parametrizacao_periferico.h"

class EtiquetasPonto1;
class PerguntasEtiquetasPonto1;

// What the checkpoint asks the operator besides the module-wide dialogs.
class DialogosPonto1 : public DialogosEstacaoLinha {
public:
    // The label questions (reprint choice, printer ports, graphics upload).
    virtual PerguntasEtiquetasPonto1& perguntasEtiquetas() = 0;
};

// The first line checkpoint: each animal entering slaughter gets its sequence number, is bound to
// its lot and tag, evaluated against its documents and destination, recorded with its anomalies,
// reported to EcoTrace and labelled. A state machine over the field code (atalhoAcionado).
class PontoControleRastreabilidade1 : public QObject, public EntradasPonto1 {
    Q_OBJECT
public:
    explicit PontoControleRastreabilidade1(DialogosPonto1& dialogos, QObject* parent = nullptr);
    ~PontoControleRastreabilidade1() override;

    const EstadoTelaPonto1& estado() const override { return e_; }
    void abre() override;
    void fecha() override;
    void teclaFuncao(int codigo) override;
    void enterNoCampo(CampoPonto1 campo) override;
    void textoDigitado(CampoPonto1 campo, const QString& texto) override;
    void teclaNoBrinco() override;
    void entrouNoCampo(CampoPonto1 campo) override;
    void escolheuNaLista(CampoPonto1 campo, const QVariant& id) override;
    void saiuDaLista(CampoPonto1 campo) override;
    void marcouMotivos(const QStringList& codigos) override;
    void codigoLido(const QString& codigo) override;
    void codigoBarrasManual() override;
    void alteraDataAbate() override;
    void enterNaJanela() override;
    void confirma() override;
    void segundaVia() override;
    void ultimaEtiqueta() override;
    void impressora() override;
    void carregarGrf() override;
    void configuraLeitor1() override;
    void configuraLeitor2() override;
    void tempoMensagemEsgotado() override;
    LeitorSerial* leitor1() override { return leitor1_; }
    LeitorSerial* leitor2() override { return leitor2_; }

    // A packet of reader 1 (tags and commands) and of reader 2 (RFID).
    void pacoteLeitor1(const QString& texto);
    void pacoteLeitor2(const QString& texto);
    // A reader command or reading, as the reader or the keyboard-wedge delivers it.
    void ProcessaCodigoLido(const QString& texto);

    // State, for tests and the window.
    const TParametros& parametros() const { return Parametros; }
    const TRegistroAbate& registro() const { return RegistroAbate; }
    const TOperacao& operacao() const { return operacaoTela; }
    const TSiglaRastreabilidade& siglas() const { return SiglaRastreabilidade; }

signals:
    // The state changed outside a call of the window (a reader packet).
    void estadoMudou();

private:
    void AtivaCampo();
    void DesativaCampos();
    void DestacaAtalho();
    void AtualizaBotaoConfirma();
    void PintaAnomalias();
    // Enter (or an F-key) in the tag or badge field; true when the field held a keyboard-wedge
    // reading, which was processed as one.
    bool ValidaDigitacao();
    void confirmaCampo(CampoPonto1 campo);

    void PesquisaLote();
    void SelecionaLoteEscala();
    void CarregaLote();
    void aposEscolhaDoLote();
    void recarregaGtaEDestino();
    void CalculaSequencia();
    void AtualizaRotulosLote();
    void AtualizaSequenciasGeradas();
    void limpaCamposDoAnimal();

    void ProcessaBrinco(const QString& brinco);
    void ProcessaCracha(const QString& cracha);
    void ProcessaLeituraRFID(const QString& leitura);
    bool ValidaRFID();
    void LimpaAnimal();
    void LimpaRFID();
    void AplicaAchadosCurral(const QString& brinco);
    void ValidaSexo();
    void ValidaIdade();
    void BuscaIdadeInformada();
    void ValidaRaca();
    void CarregaGeneros();
    void AtribuiGenero();
    void AtribuiCarimbo();
    void AtribuiTipificacaoQualidade(CampoPonto1 campo);
    void MarcaDesclassificacaoManual();
    void exibeAnimal();

    void btnConfirmaClick();
    bool recusa(const QString& mensagem, int atalho, bool vermelha = false);
    void gravaEImprime();
    // Reads whether the EcoTrace integration is configured; a failed read is shown and leaves it
    // unknown, to be read again at the next confirmation.
    bool verificaEcoTrace();
    void mostraPainelSequencia();
    void atualizaLinhaEstado();
    // Reader 1 (tags and commands) or 2 (RFID), created on first use with its packets wired.
    LeitorSerial* criaLeitor(int numero);
    // A failure of a confirmation on the technical line; a lost database session is opened
    // again and the operator told in words.
    void mostraFalha(const QString& tecnica, bool naConfirmacao = true);
    void protegido(const std::function<void()>& passo);
    void teclaFuncaoNaFila(int codigo);

    bool ehSigla(const QString& brinco) const { return SiglaRastreabilidade.ehSigla(brinco); }
    bool limpaAposSigla() const;
    ContextoLeituraBrinco contextoLeitura() const;

    DialogosPonto1& dialogos_;
    TParametros Parametros;
    TSiglaRastreabilidade SiglaRastreabilidade;
    TRegistroAbate RegistroAbate;
    TOperacao operacaoTela;
    EstadoTelaPonto1 e_;
    QString vDIAOld;
    std::optional<bool> ecoTraceConfigurado_ = false;
    TParametrizacaoPeriferico parametroPeriferico;
    LeitorSerial* leitor1_ = nullptr;
    LeitorSerial* leitor2_ = nullptr;
    std::unique_ptr<EtiquetasPonto1> etiquetas_;
    QVector<OpcaoLista> todosMotivos_;
    QHash<QString, QString> motivoPorSigla_;
    bool listaMotivosAberta_ = false;
};
