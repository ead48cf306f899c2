#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "checkpoints/ponto1_modelo.h"
#include "framework/entradas_estacao.h"

class LeitorSerial;

// What the first line checkpoint's window shows, as its logic computes it. The window renders this
// after every input it passes on, and never decides anything itself.

enum class CampoPonto1 {
    Nenhum,
    Lote,
    Brinco,
    Cracha,
    Sexo,
    Idade,
    Raca,
    Desclassificacao,
    Genero,
    Carimbo,
    Tipificacao,
    Qualidade,
    Confirma,
    SequenciaSegundaVia,
};

inline size_t qHash(CampoPonto1 campo, size_t semente = 0) {
    return ::qHash(static_cast<int>(campo), semente);
}

// One line of the side grid "Sequências Geradas".
struct LinhaSequenciaTela {
    QString seq, lote, brinco, habilitacao, idade, sexo;
    bool operator==(const LinhaSequenciaTela&) const = default;
};

// A drop-down list of the screen with its current choice.
struct ListaTela {
    QVector<OpcaoLista> opcoes;
    QVariant selecionado;  // id of the chosen row, Null when none
};

struct EstadoTelaPonto1 {
    // Lot panel and date.
    QString seqLote = QStringLiteral("?");
    QString quantidade = QStringLiteral("?");
    QString habilitacao = QStringLiteral("?");
    QDate dataAbate;

    // Animal fields.
    QString brinco = QStringLiteral("?");
    QString cracha = QStringLiteral("?");
    QString rfid = QStringLiteral("?");
    QString sexo;
    QString idade;  // age band code as typed
    QString meses;
    QString seqAbate;
    bool aguardandoBrinco = false;  // overlay "Aguardando Leitura de Brinco ..."
    LinhasMensagem mensagens;
    bool indicadorCouro = false;    // "Impressão Etiqueta Couro Ativa"

    ListaTela racas, generos, carimbos, tipificacoes, qualidades;
    QVector<OpcaoLista> motivos;    // manual disqualification list
    QStringList motivosMarcados;    // codes ticked
    bool listaMotivosAberta = false;

    // Focus and colours.
    CampoPonto1 campoAtivo = CampoPonto1::Nenhum;  // the one enabled field with the focus
    QSet<CampoPonto1> destacados;                  // shortcut panels in light yellow
    QSet<CampoPonto1> anomalias;                   // fields red with white text
    bool rfidVermelho = false;
    bool confirmaHabilitado = false;

    // Layout, fixed when the window is shown.
    QString rotuloCracha = QStringLiteral("Crachá");
    QString atalhoCracha = QStringLiteral("F4");
    bool crachaHabilitado = true;        // the badge panel
    bool painelPonto2 = false;           // "Exec no Ponto de Ctrl #2"
    bool mostraGenero = false;
    bool mostraCarimbo = false;
    bool mostraTipificacaoQualidade = false;
    bool mostraRfid = false;
    bool mostraQuadroSequencias = false;
    bool mostraImpressora = false;
    bool mostraCarregarGrf = true;
    QStringList legendaIdades;
    QVector<LinhaSequenciaTela> sequencias;

    // Second-copy sequence panel.
    bool painelSequenciaVisivel = false;
    QString painelSequenciaTexto;

    // Readers.
    bool leitor1Ativo = false;
    bool leitor2Ativo = false;

    // The status line: the workstation's name and the label printer in use.
    QString linhaEstado;
};

// What the window passes on to the logic besides what every station passes on (showing and
// closing, F1..F12 with the text the focused field holds, the keyboard-wedge reader's characters,
// the message timer). Implemented by the screen's logic class.
class EntradasPonto1 : public EntradasEstacao {
public:
    virtual const EstadoTelaPonto1& estado() const = 0;

    // Enter in a field.
    virtual void enterNoCampo(CampoPonto1 campo) = 0;
    // A field's text changed by typing (tag, badge, sex, age, second-copy sequence).
    virtual void textoDigitado(CampoPonto1 campo, const QString& texto) = 0;
    // A key typed into the tag field (marks the tag as typed by hand).
    virtual void teclaNoBrinco() = 0;
    // The focus entered a field.
    virtual void entrouNoCampo(CampoPonto1 campo) = 0;
    // A list's choice changed (breed, genus, stamp, typification, quality), or the list was left.
    virtual void escolheuNaLista(CampoPonto1 campo, const QVariant& id) = 0;
    virtual void saiuDaLista(CampoPonto1 campo) = 0;
    // The ticked manual motives changed.
    virtual void marcouMotivos(const QStringList& codigos) = 0;
    // Enter on the window outside the fields (second-copy sequence panel).
    virtual void enterNaJanela() = 0;

    // Buttons.
    virtual void confirma() = 0;
    virtual void segundaVia() = 0;
    virtual void ultimaEtiqueta() = 0;
    virtual void impressora() = 0;
    virtual void carregarGrf() = 0;
    virtual void configuraLeitor1() = 0;
    virtual void configuraLeitor2() = 0;

    // The serial readers the logic opened (for the LEDs); none when the station has no such reader.
    virtual LeitorSerial* leitor1() { return nullptr; }
    virtual LeitorSerial* leitor2() { return nullptr; }
};
