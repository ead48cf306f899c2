#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <memory>
#include <vector>

class EscritorPdf;

// A TrueType font embedded in a PDF: the glyphs a document uses, kept at their own numbers (the
// text shows glyph numbers, one per character), with their widths and the characters they stand
// for, so that text can be copied and searched in the file.
class FontePdf {
public:
    // Null when the font has no TrueType outlines to embed.
    static std::unique_ptr<FontePdf> cria(const QRawFont& fonte, const QByteArray& marca);

    // Advance of a glyph in thousandths of the em, as the file's width table gives it.
    int largura(quint32 glifo) const { return glifo < larguras_.size() ? larguras_[glifo] : 0; }

    // Marks the glyph as used; false when it is new, to be mapped with `mapeia`.
    bool usa(quint32 glifo) {
        if (glifo >= usados_.size() || usados_[glifo])
            return true;
        usados_[glifo] = true;
        return false;
    }
    // Learns which characters the glyphs of this text stand for.
    void mapeia(const QString& texto);

    // Writes the font (Type 0, its descendant, descriptor, program and character map) as object
    // `numero`, the one the pages name.
    void grava(EscritorPdf& pdf, int numero) const;

private:
    FontePdf() = default;
    QByteArray programa() const;

    QRawFont fonte_;
    QByteArray nome_;  // subset tag + PostScript-like name
    QByteArray head_, hhea_, maxp_, hmtx_, loca_, glyf_;
    int unidades_ = 1000;
    std::vector<int> larguras_;
    std::vector<bool> usados_;
    std::vector<char32_t> caracteres_;
};
