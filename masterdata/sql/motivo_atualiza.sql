-- By the key alone; the internal mark is the system's and is never written here.
UPDATE velta_pec.motivo_desclassificacao
   SET descricao = :descricao, numero = :numero, sigla = :etiqueta, ativo = :ativo,
       usuario_desativacao = :usuario, data_desativacao = :data,
       visib_curral = :visib_curral, visib_calha = :visib_calha, visib_cronologia = :visib_cronologia,
       visib_dif = :visib_dif, visib_classfinal = :visib_classfinal, visib_ph = :visib_ph,
       visib_camara = :visib_camara, visib_quarteio = :visib_quarteio,
       visib_enderecamento = :visib_enderecamento
 WHERE codigo = :sigla
