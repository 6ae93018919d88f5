// SPDX-License-Identifier: MIT
#include "texts/InterfaceTexts.h"

#include "BuildSettings.h"
#include "texts/Cp1251Literal.h"

namespace tarvel {

using cp1251::kBytes;

const std::array<const char*, kInterfaceTextCount> InterfaceTexts = {
    kBytes<"Пасьянс \"Тарвель\"">.data(),
    kBytes<"&Игра">.data(),
    kBytes<"&Новая игра">.data(),
    kBytes<"&Выход">.data(),
    kBytes<"&Отмена">.data(),
    kBytes<"&Справка">.data(),
    kBytes<"&Правила игры">.data(),
    kBytes<"О &программе">.data(),
    kBytes<"Поздравление!">.data(),
    kBytes<"Пасьянс успешно разложен!">.data(),
    kBytes<"Ошибка">.data(),
    kBytes<"Не удалось найти файл справки.">.data(),
    kBytes<"Версия:">.data(),
    kBytes<"Дата:">.data(),
    kBytes<"2009-06-03">.data(),
    kBytes<"Автор:">.data(),
    kBytes<TARVEL_AUTHOR_UTF8>.data(),
    kBytes<"E-mail:">.data(),
    kBytes<TARVEL_EMAIL_UTF8>.data(),
    kBytes<"Сайт:">.data(),
    kBytes<TARVEL_WEB_HOST_UTF8>.data(),
};

}  // namespace tarvel
