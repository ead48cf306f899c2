INSERT INTO velta_pec.motivo_desclassificacao
       (codigo, descricao, numero, sigla, interno, ativo, usuario_desativacao, data_desativacao,
        visib_curral, visib_calha, visib_cronologia, visib_dif, visib_classfinal, visib_ph, visib_camara,
        visib_quarteio, visib_enderecamento)
VALUES (:sigla, :descricao, :numero, :etiqueta, 0, :ativo, :usuario, :data,
        :visib_curral, :visib_calha, :visib_cronologia, :visib_dif, :visib_classfinal, :visib_ph, :visib_camara,
        :visib_quarteio, :visib_enderecamento)
