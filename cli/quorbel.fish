# fish completion for quorbel. The calculations, options and colour names come from the
# program itself (`quorbel list`, `--help`), and the values it offers are those that the
# program takes when asked, so that they are always its own; fish itself completes file
# names after a redirection.

# What the program is asked about for an option's value: the band counts, the
# tolerances of IEC 60062 and its temperature coefficients.
function __quorbel_value_candidates
    switch $argv[1]
        case --bands
            echo 1 2 3 4 5 6 7 8 9
        case --tolerance
            echo 0.01 0.02 0.05 0.1 0.25 0.5 1 2 5 10 20
        case --tempco
            echo 1 5 10 15 20 25 50 100 250
    end
end

# The words of $argv[1] that the program $argv[2] takes after the command $argv[3..].
function __quorbel_taken
    for word in (string split ' ' -- $argv[1])
        $argv[2] $argv[3..-1] $word >/dev/null 2>&1 </dev/null; and echo $word
    end
end

function __quorbel_candidates
    set -l tokens (commandline -opc)
    set -l program $tokens[1]
    set -l current (commandline -ct)
    set -l calculation
    set -l entries
    set -l settings
    set -l ended
    # The options that take a value (--bands N in the program's help) take the next word,
    # or the text after their equals sign.
    set -l value_options ($program --help 2>/dev/null | string match -ar -- '--[a-z][a-z-]* [A-Z]+' | string split -f1 ' ')
    set -l taking
    for word in $tokens[2..-1]
        if test -n "$taking"
            set -a settings "$taking=$word"
            set taking
        else if test -z "$ended"; and test "$word" = --
            set ended 1
        else if test -z "$ended"; and string match -qr -- '^-[a-zA-Z-]' $word
            set -l name (string split -f1 = -- $word)
            if contains -- $name $value_options
                if string match -q -- '*=*' $word
                    set -a settings $word
                else
                    set taking $word
                end
            end
        else if test -z "$calculation"
            set calculation $word
        else
            set -a entries $word
        end
    end
    set -l option $taking
    set -l prefix ""  # an empty list would make "$prefix$value" nothing
    if string match -qr -- '^--[a-z]+=' $current
        set option (string split -f1 = -- $current)
        set prefix "$option="
    end
    if test -n "$option"
        set -l candidates (__quorbel_value_candidates $option)
        test -n "$candidates"; and test -n "$calculation"; or return
        set -l others
        for setting in $settings
            test (string split -f1 = -- $setting) = $option; or set -a others $setting
        end
        for value in (__quorbel_taken "$candidates" $program $calculation 100 $others $option)
            echo $prefix$value
        end
        return
    end
    set -l entry (count $entries)
    set -l calculations ($program list 2>/dev/null | string split -f1 \t)
    if test -z "$ended"; and string match -q -- '-*' $current
        begin
            $program $calculation --help 2>/dev/null | string match -ar -- '--[a-z][a-z-]*'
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
        # A wrapped line's continuation is indented deeper than any line: join it back.
        set -l usage ($program $calculation --help 2>/dev/null | sed -e :a -e '$!N' -e 's/\n        */ /' -e ta -e 'P;D')
        set -l lines (printf '%s\n' $usage | sed -n '/^entries:$/,$p' | tail -n +2)
        if test $entry -lt (count $lines)
            set -l line $lines[(math $entry + 1)]
            if string match -q -- '*, one of: *' $line
                set -l choices (string split ' ' -- (string replace -r '.*, one of: ' '' -- $line))
                # A band after the first that may be left out (the fifth and sixth of
                # ohms: tolerance and temperature coefficient, whatever the count) offers
                # only the colours that the program takes after the bands before it, or
                # every colour where it takes none (the bands before are wrong).
                set -l head (string replace -r '\[.*' '' -- $usage[1])
                set -l required (math (count (string split -n ' ' -- $head)) - 3)
                if test $entry -gt $required
                    set -l taken (__quorbel_taken "$choices" $program $calculation $entries)
                    test (count $taken) -gt 0; and set choices $taken
                end
                printf '%s\n' $choices
            end
        else
            __fish_complete_path $current
        end
    end
end

complete -c quorbel -f -a '(__quorbel_candidates)'
