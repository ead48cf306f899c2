#pragma once

#include "classification/classificacao_modelo.h"
#include "classification/consultas_classificacao.h"
#include "classification/dialogos_classificacao.h"
#include "classification/gravacao_classificacao.h"
#include "classification/ocorrencias_pendentes.h"
#include "devices/imprime_etiqueta.h"
#include "devices/parametrizacao_periferico.h"
#include "framework/entradas_estacao.h"

#include <QDate>
#include <QObject>
#include <functional>
#include <optional>

class LeitorSerial;

// What the final classification's window shows, as its logic computes it.
struct EstadoTelaClassificacao {
    QDate dataAbate;
    QString estacao;
    bool dif = false;
    QString cracha;                    // the badge box
    bool crachaSomenteLeitura = false; // serial reader
    bool semPortaSerial = false;       // the red notice until manual mode
    bool manual = false;               // "<F2> Manual"
    bool impressaoAutomatica = true;   // "<F4> Impressão Automática"
    bool limpezaLeitor = true;         // the keyboard-wedge timer empties the badge box
    bool bloqueiaColar = false;        // a keyboard-wedge station: no pasting into the badge box

    // The items: the chosen row's description, the rows, the chosen id.
    struct Item {
        QString descricao;
        QVector<OpcaoLista> opcoes;
        QVariant id;
    };
    Item genero, destino, tipificacao, qualidade, idade, endereco, ocorrencia;
    int listaAberta = 0;               // the key code of the drop-down showing (0: none)
    bool generoAtivo = true;
    bool painelIdade = false;
    bool enderecoVisivel = false;
    bool painelOcorrencias = false;
    bool listaClassificadas = false;
    bool manterFoco = true;            // the window keeps pulling itself to the foreground
    bool painelLotes = false;          // the lot counts (plants of country code 5860)
    QVector<ContagemLote> lotesClassificados, lotesAClassificar;

    std::optional<FigurasCamara> camara;
    QString loteSequencia, loteNumero, sequenciaAbate, ultimaSequencia;
    QVector<CarcacaClassificada> classificadas;
    QVector<OcorrenciaPendente> pendentes;
    QString bandaOcorrencia = QStringLiteral("A");
    bool modoExclusaoOcorrencia = false;
    QString porta1, porta2;
    bool leitorAtivo = false;
    int focoCampo = 0;                 // the control that takes the focus (key code; 0 badge)
    LinhasMensagem mensagens;
};

// "Classificação Final": the operator at the end of the line reads each carcass's (or half's)
// badge, chooses gender, destination type, typing, quality, age class and chamber address, and
// saves: the record, its weighing and anomalies in one transaction, then the EcoTrace
// classification and the carcass labels. Every input runs through the station's queue.
class ClassificacaoFinal : public QObject, public EntradasEstacao {
    Q_OBJECT
public:
    static constexpr int kTempoLeitorTecladoMs = 680;

    explicit ClassificacaoFinal(DialogosClassificacao& dialogos, QObject* parent = nullptr);
    ~ClassificacaoFinal() override;

    const EstadoTelaClassificacao& estado() const { return e_; }
    const TParametrosClassificacao& parametros() const { return p_; }
    const std::optional<TRegistroClassificacao>& registro() const { return registro_; }

    void abre() override;
    void fecha() override;
    void teclaFuncao(int codigo) override;
    // A keyboard-wedge burst: a command barcode ("X..."), else the badge typed and Enter.
    void codigoLido(const QString& codigo) override;
    void alteraDataAbate() override;

    // A packet of the serial reader (queued behind a running step).
    void pacoteLeitor(const QString& texto);
    void DataPacketLeitorPacket(const QString& texto);
    // The badge box: typed text and Enter.
    void textoCracha(const QString& texto);
    // The keyboard-wedge timer emptied the badge box.
    void crachaLimpoPeloLeitor();
    void LeCrachaDigitado();
    // A row chosen in an item's drop-down (key code of the item).
    void escolhe(int campo, const QVariant& id);
    void ExecutaComandoCodigoBarras(const QString& texto);

    // Buttons.
    void B_GravaClick();
    void bEstornoClick();
    void b_UltimaEtiquetaClick();
    // "Etiqueta em &Branco": the layout dialog, then the blank labels.
    void b_EtiquetaBrancoClick();
    // "Carregar GRF": the graphics upload is given the plant's label layout.
    void preparaCarregarGRF();
    // The pause of a blank-label run (1500 ms); tests put their own.
    void defineEsperaBranco(std::function<void(int)> espera) { esperaBranco_ = std::move(espera); }
    void SegundaVia(const QString& codigoBarras, const QString& porta, const QString& banda);
    // "<F9> &Imprime" of the second-copy dialog with the badge label typed or read there; true
    // when the dialog closes (printed, or no such carcass), false when it stays for another badge.
    bool segundaViaDoCracha(const QString& texto, const QString& porta = {});
    // The two printers' ports when they share the pieces (the port list of the label dialogs).
    QStringList portasSimultaneas() const;
    void btnAdicionarOcorrenciaClick();
    void btnExcluirOcorrenciaClick(int indice);
    void bandaOcorrencia(const QString& banda);
    void alternaManual();
    void alternaImpressaoAutomatica();
    void configuraLeitor();
    // The classified-list timer (every 5 s): the lists of the right panel re-read.
    void atualizaListas() { AtualizaListasClassificacao(); }
    void mudaPortas(const QString& porta1, const QString& porta2);
    LeitorSerial* leitor() { return leitor_; }

    // The window's second-copy dialog, asked for by the "XALTV" command.
    std::function<void()> abreSegundaVia;
    // The last save's SQL statement count (the benchmark reads it).
    int instrucoesUltimaGravacao() const { return instrucoes_; }
    // The label printing object (tests put in their own pause between copies).
    TImprimeEtqClass& impressao() { return impressao_; }

signals:
    void estadoMudou();

private:
    void ConfiguraCampoCracha();
    void RecarregaGenerosRegistro();
    bool AplicaQualidadeAutomatica();
    bool abreRegistro(const QString& cracha, const QString& banda);
    void limpaRegistro();
    void AtualizaListasClassificacao();
    void carregaPadroes();
    void selecionaPrimeira(EstadoTelaClassificacao::Item& item);
    void defineItem(EstadoTelaClassificacao::Item& item, const QVariant& id);
    void abreLista(int campo);
    void atualizaCamara();
    void aposGravacao();
    void imprime();
    EstadoTelaClassificacao::Item* itemDoCampo(int campo);

    DialogosClassificacao& dialogos_;
    TParametrosClassificacao p_;
    TParametrizacaoPeriferico periferico_;
    EstadoTelaClassificacao e_;
    std::optional<TRegistroClassificacao> registro_;
    QString banda_ = QStringLiteral("AB");   // vBanda
    QString vCracha_;
    QString codigoBarraUSB_;
    OcorrenciasPendentes ocorrencias_;
    TImprimeEtqClass impressao_;
    LeitorSerial* leitor_ = nullptr;
    bool ecotrace_ = false;
    bool configurado_ = false;
    int instrucoes_ = 0;
    // What this station saved last, the only classification its "Estornar" undoes.
    qint64 ultimoRegistro_ = 0;
    QString ultimaBanda_;
    std::function<void(int)> esperaBranco_;
};
