# fish completion for quorbel. The calculations, options and colour names come from the
# program itself (`quorbel list`, `--help`), so that they are always its own; fish itself
# completes file names after a redirection.

function __quorbel_candidates
    set -l tokens (commandline -opc)
    set -l program $tokens[1]
    set -l current (commandline -ct)
    set -l calculation
    set -l entry 0
    set -l ended
    # The options that take a value (--bands N in the program's help) take the next word.
    set -l value_options ($program --help 2>/dev/null | string match -ar -- '--[a-z]+ [A-Z]+' | string split -f1 ' ')
    if contains -- "$tokens[-1]" $value_options; and test (count $tokens) -gt 1
        return
    end
    set -l skip
    for word in $tokens[2..-1]
        if test -n "$skip"
            set skip
        else if test -z "$ended"; and test "$word" = --
            set ended 1
        else if test -z "$ended"; and string match -qr -- '^-[a-zA-Z-]' $word
            contains -- $word $value_options; and set skip 1
        else if test -z "$calculation"
            set calculation $word
        else
            set entry (math $entry + 1)
        end
    end
    set -l calculations ($program list 2>/dev/null | string split -f1 \t)
    if test -z "$ended"; and string match -q -- '-*' $current
        begin
            $program $calculation --help 2>/dev/null | string match -ar -- '--[a-z]+'
            echo --help
        end | awk '!seen[$0]++'
    else if test -z "$calculation"
        printf '%s\n' $calculations list explain
    else if test "$calculation" = list
        return
    else if test "$calculation" = explain
        test $entry -eq 0; and printf '%s\n' $calculations
    else if not contains -- $calculation $calculations
        __fish_complete_path $current
    else
        set -l lines ($program $calculation --help 2>/dev/null | sed -n '/^entries:$/,$p' | tail -n +2)
        if test $entry -lt (count $lines)
            set -l line $lines[(math $entry + 1)]
            if string match -q -- '*, one of: *' $line
                string split ' ' -- (string replace -r '.*, one of: ' '' -- $line)
            end
        else
            __fish_complete_path $current
        end
    end
end

complete -c quorbel -f -a '(__quorbel_candidates)'
