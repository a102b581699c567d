# The layering table: each row names folders and what their code must never include or call.
# cmake/CheckLayers.cmake enforces it; cmake/CheckLayersPlanted.cmake proves that every row is enforced.
#   QM_LAYER_<row>_DIRS         the folders of the row, searched with their sub-folders (a folder that does not
#                               exist yet holds the row trivially)
#   QM_LAYER_<row>_FILES        single files of the root the row also reads
#   QM_LAYER_<row>_NAMES        which files of its folders the row reads: name patterns with one *, or SCRIPT
#                               for a name without a dot (when unset: *.h *.cpp)
#   QM_LAYER_<row>_NEVER        what they never include: a folder name, SDL for SDL's own headers, a standard
#                               header as <name>, or RELATIVE for a path with a ./ or ../ step in it
#   QM_LAYER_<row>_NEVER_WORDS  names they never use, as whole words outside // comments
#   QM_LAYER_<row>_NEVER_CALLS  names they never call: the whole word followed by (
#   QM_LAYER_<row>_NEVER_TEXT   what they never write, comments included, in any case: regular expressions in
#                               lower case (with no range of letters), matched as whole words
#   QM_LAYER_<row>_EXEMPT       sub-folders, or single files (a name with an extension), left out of the
#                               row's check
set(QM_LAYER_ROWS core platform services ui fuzz relative clock own_words in_rect open_files)

# Host and guest must run the core identically and headless.
set(QM_LAYER_core_DIRS content rules sim save)
set(QM_LAYER_core_NEVER platform update render ui audio net app SDL)

set(QM_LAYER_platform_DIRS platform)
set(QM_LAYER_platform_NEVER render ui audio net update app)

set(QM_LAYER_services_DIRS render audio net update)
set(QM_LAYER_services_NEVER ui app)

# The drawers' tests link the drawers' library alone, so they keep its row.
set(QM_LAYER_ui_DIRS ui tests/ui)
set(QM_LAYER_ui_NEVER app net save)

# The fuzz harnesses call the readers' own entry points, never the game session.
set(QM_LAYER_fuzz_DIRS fuzz)
set(QM_LAYER_fuzz_NEVER app)

# Every include names its file from the source root: a ../ would reach a folder the rows above never see.
set(QM_LAYER_relative_DIRS content rules sim save platform render audio net update ui tests/ui fuzz app)
set(QM_LAYER_relative_NEVER RELATIVE)

# The world replays bit for bit, so the core reads no clock and draws no unseeded random number.
set(QM_LAYER_clock_DIRS content rules sim save)
set(QM_LAYER_clock_NEVER <chrono> <ctime> <random>)
set(QM_LAYER_clock_NEVER_WORDS steady_clock system_clock SDL_GetTicks std::time std::rand)
set(QM_LAYER_clock_NEVER_CALLS time rand)

# Code, tests, scripts and the build speak of the system in its own terms: none cites the numbered sections
# of a document outside the repository, nor names that document. Each expression is written so that it does
# not match itself.
set(QM_LAYER_own_words_DIRS .ci app audio bench cmake content fuzz net platform render rules save scripts sim tests
    tools ui update)
set(QM_LAYER_own_words_FILES CMakeLists.txt)
set(QM_LAYER_own_words_NAMES *.h *.cpp *.py *.cmake *.in CMakeLists.txt SCRIPT)
set(QM_LAYER_own_words_NEVER_TEXT "part +[0-9]+[.][0-9]+" "parts +[0-9]+[.][0-9]+" "the +parts" "piece-[0-9]+"
    "the +spec" "specificatio[n]" "specificatio[n]s")

# Whether a point is in a box has one home, inRect (render/canvas.h): the session and the drawers never write
# the half-open test out, x before y. A closed box (<=), or a band of x alone, is another test.
set(QM_LAYER_in_rect_DIRS app ui)
# The y test follows on the line, or on the next.
set(QM_LAYER_in_rect_NEVER_TEXT "[^ &;(!]*x *>= *[^&;]+&& *[^ &;(!]*x *< *[^=<&][^&;]*&& *[^ &;(!]*y *>="
    "[^ &;(!]*x *>= *[^&;]+&& *[^ &;(!]*x *< *[^=<&][^&;]*&&$")

# The session, the drawers, the saves and the content open a file in one place, which never waits on a pipe
# and reads or writes only a regular file, with a cap on what it reads; the pack reads through it too.
set(QM_LAYER_open_files_DIRS app ui save content)
set(QM_LAYER_open_files_NEVER_WORDS std::ifstream std::ofstream std::fstream std::fopen)
set(QM_LAYER_open_files_NEVER_CALLS ::open)
set(QM_LAYER_open_files_EXEMPT content/regular_file.cpp)

# The session's wings, in their order: a wing includes only the wings after it.
set(QM_APP_WINGS start run present session)
set(earlier "")
foreach(wing ${QM_APP_WINGS})
  if(earlier)
    list(APPEND QM_LAYER_ROWS wing_${wing})
    set(QM_LAYER_wing_${wing}_DIRS app/${wing})
    set(QM_LAYER_wing_${wing}_NEVER ${earlier})
  endif()
  list(APPEND earlier app/${wing})
endforeach()
unset(earlier)

# How a failing row names itself: "<row> (<folders> never include <...>, use <...>, call <...>, write <...>)".
function(qm_layer_label row out)
  list(JOIN QM_LAYER_${row}_DIRS " " dirs)
  if(QM_LAYER_${row}_FILES)
    list(JOIN QM_LAYER_${row}_FILES " " files)
    string(APPEND dirs " ${files}")
  endif()
  set(parts "")
  if(QM_LAYER_${row}_NEVER)
    list(JOIN QM_LAYER_${row}_NEVER " " nevers)
    list(APPEND parts "include ${nevers}")
  endif()
  if(QM_LAYER_${row}_NEVER_WORDS)
    list(JOIN QM_LAYER_${row}_NEVER_WORDS " " words)
    list(APPEND parts "use ${words}")
  endif()
  if(QM_LAYER_${row}_NEVER_CALLS)
    list(JOIN QM_LAYER_${row}_NEVER_CALLS "( " calls)
    list(APPEND parts "call ${calls}(")
  endif()
  if(QM_LAYER_${row}_NEVER_TEXT)
    list(JOIN QM_LAYER_${row}_NEVER_TEXT " " text)
    list(APPEND parts "write ${text}")
  endif()
  list(JOIN parts ", " parts)
  set(${out} "${row} (${dirs} never ${parts})" PARENT_SCOPE)
endfunction()
