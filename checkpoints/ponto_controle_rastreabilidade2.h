#pragma once

#include "checkpoints/estado_lote_cracha.h"
#include "checkpoints/ponto2_modelo.h"
#include "devices/parametrizacao_periferico.h"
#include "framework/entradas_estacao.h"

#include <QDate>
#include <QObject>
#include <QSet>
#include <QStringList>

class DialogosPonto1;
class LeitorSerial;

// What the second checkpoint's window shows, as its logic computes it.
struct EstadoTelaPonto2 : EstadoLoteCracha {
    // Fields, by their keys' codes (CodigoCampo::F4 badge, F5 sex, F6 age, F7 breed, F12 confirm).
    QString sexo;
    QString idade;
    QString raca;
    LinhasMensagem mensagens;

    int campoAtivo = 0;          // the one enabled field with the focus (0: none)
    QSet<int> destacados;        // shortcut panels in light yellow
    bool confirmaHabilitado = false;

    QStringList legendaIdades;
    bool leitorAtivo = false;
};

// The second line checkpoint: walks, in slaughter order, the records of the date the first
// checkpoint left without badge; for each it binds the badge read here (method "C") or prints the
// identification label (method "E"), takes sex and age band, applies the chronology window of the
// destination and writes the record. A state machine over the field code (atalhoAcionado).
class PontoControleRastreabilidade2 : public QObject, public EntradasEstacao {
    Q_OBJECT
public:
    // Only pedeTexto and the printer port question of the dialogs are used.
    explicit PontoControleRastreabilidade2(DialogosPonto1& dialogos, QObject* parent = nullptr);
    ~PontoControleRastreabilidade2() override;

    const EstadoTelaPonto2& estado() const { return e_; }
    void abre() override;
    void fecha() override;
    void teclaFuncao(int codigo) override;
    void codigoLido(const QString& codigo) override;

    // A packet of the serial reader: queued behind a step that is running.
    void pacoteLeitor(const QString& texto);
    // A field's text changed by typing (badge, sex, age).
    void textoDigitado(int campo, const QString& texto);
    // Enter in a field, and the focus leaving one.
    void enterNoCampo(int campo);
    void saiuDoCampo(int campo);
    // Ctrl+Shift+B and Ctrl+Shift+D.
    void codigoBarrasManual() override;
    void alteraDataAbate() override;
    // Buttons.
    void confirma();
    void impressora();
    void configuraLeitor();
    LeitorSerial* leitor() { return leitor_; }

    void ProcessaCodigoLido(const QString& texto);

    // State, for tests and the window.
    const TParametrosPonto2& parametros() const { return Parametros; }
    const TRegistroAbatePonto2& registro() const { return RegistroAbate; }
    int atalho() const { return atalhoAcionado_; }
    bool achouProxSequencia() const { return achouProxSequencia_; }
    bool leuCracha() const { return leuCracha_; }
    QString portaImpressora() const { return portaImpressora_; }

signals:
    // The state changed outside a call of the window (a reader packet).
    void estadoMudou();

private:
    void LimpaRegistro();
    void CarregaProximaSequencia();
    void AtivaCampo();
    void DesativaCampos();
    void DestacaAtalho();
    void AtualizaBotaoConfirma();
    void ValidaDigitacao();
    void ProcessaCracha(const QString& cracha);
    void BuscaIdadeInformada();
    void AtribuiSexo();
    bool podeAlterar(bool existeAnomalia, const QString& texto);
    void exibeRegistro();
    void btnConfirmaClick();
    bool recusa(const QString& mensagem, int atalho);
    void gravaEImprime();
    void ImprimeEtiquetaIdentificacao();
    bool idadeResolvida() const;

    DialogosPonto1& dialogos_;
    TParametrosPonto2 Parametros;
    TSiglaRastreabilidade SiglaRastreabilidade;
    TRegistroAbatePonto2 RegistroAbate;
    TRegistroAbatePonto2 RegistroAbateAntigo;
    int atalhoAcionado_ = 0;
    bool achouProxSequencia_ = false;
    bool leuCracha_ = false;
    EstadoTelaPonto2 e_;
    QString portaImpressora_ = QStringLiteral("TSPRN");
    TParametrizacaoPeriferico parametroPeriferico_;
    LeitorSerial* leitor_ = nullptr;
};
