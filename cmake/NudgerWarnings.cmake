# The project's warnings, as a target that every project target links (PRIVATE): code the
# project builds from elsewhere gets none of them.
add_library(nudger_warnings INTERFACE)
target_compile_options(nudger_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Wunused
    -Woverloaded-virtual -Wformat=2 $<$<BOOL:${NUDGER_WERROR}>:-Werror>)
