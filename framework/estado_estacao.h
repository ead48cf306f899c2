#pragma once

#include <QString>
#include <QVariant>

// What every station window shows besides its own fields.

// The station's two message lines: the operator's message and the technical line under it.
struct LinhasMensagem {
    QString mensagem;
    bool mensagemVermelha = false;
    QString tecnica;
    bool tecnicaVermelha = false;
    int tamanhoTecnica = 11;

    void limpa() { *this = LinhasMensagem{}; }
    void escreve(const QString& texto, bool vermelha = false) {
        mensagem = texto;
        mensagemVermelha = vermelha;
    }
    void escreveTecnica(const QString& texto, bool vermelha, int tamanho) {
        tecnica = texto;
        tecnicaVermelha = vermelha;
        tamanhoTecnica = tamanho;
    }
};

// A row of a lookup list (breed, genus, stamp, typification, quality, motive).
struct OpcaoLista {
    QVariant id;
    QString descricao;
    QVariant codigo;  // breed code, motive code, …
};
