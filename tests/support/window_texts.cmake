# Writes window_texts.h, the C++ tests' copy of tests/window_texts.json, and puts it on the tests'
# include path: a constant for each text, named by its place in the table (window_caption,
# Button1_caption, error_box_advice, ...), and for a sentence with %s its parts before and after
# the quoted text (error_box_invalid_integer_before, ..._after). A changed table configures anew.
set(table ${CMAKE_CURRENT_LIST_DIR}/../window_texts.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
file(READ ${table} json)

set(constants "")
function(mc_window_text name text)
    string(APPEND constants "inline constexpr const char* ${name} = R\"text(${text})text\";\n")
    string(FIND "${text}" "%s" quoted)
    if(NOT quoted EQUAL -1)
        string(SUBSTRING "${text}" 0 ${quoted} before)
        math(EXPR after_start "${quoted} + 2")
        string(SUBSTRING "${text}" ${after_start} -1 after)
        string(APPEND constants
            "inline constexpr const char* ${name}_before = R\"text(${before})text\";\n"
            "inline constexpr const char* ${name}_after = R\"text(${after})text\";\n")
    endif()
    set(constants "${constants}" PARENT_SCOPE)
endfunction()

foreach(group window controls error_box page)
    string(JSON count LENGTH "${json}" ${group})
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON key MEMBER "${json}" ${group} ${i})
        string(JSON type TYPE "${json}" ${group} ${key})
        if(type STREQUAL "STRING")
            string(JSON text GET "${json}" ${group} ${key})
            mc_window_text(${group}_${key} "${text}")
        else() # a control: its texts, named after it
            string(JSON fields LENGTH "${json}" ${group} ${key})
            math(EXPR last_field "${fields} - 1")
            foreach(j RANGE ${last_field})
                string(JSON field MEMBER "${json}" ${group} ${key} ${j})
                string(JSON text GET "${json}" ${group} ${key} ${field})
                mc_window_text(${key}_${field} "${text}")
            endforeach()
        endif()
    endforeach()
endforeach()

file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/window_texts.h @ONLY CONTENT
"// Written by tests/support/window_texts.cmake from tests/window_texts.json: change the table.
#pragma once

namespace window_texts {

${constants}
} // namespace window_texts
")
include_directories(${CMAKE_CURRENT_BINARY_DIR}/generated)
