# bash completion for quorbel: the calculations come from `quorbel list`, so that they
# are always the program's own.
_quorbel() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local options="--json --metres --help"
  local calculation="" word
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    case $word in
      -*) ;;
      *) calculation=$word; break ;;
    esac
  done
  if [[ -z $calculation ]]; then
    local names
    names=$("${COMP_WORDS[0]}" list 2>/dev/null | cut -f1)
    COMPREPLY=($(compgen -W "$names --help --version" -- "$cur"))
    return
  fi
  case $cur in
    -*) COMPREPLY=($(compgen -W "$options" -- "$cur")) ;;
    *)
      if [[ $calculation == ohms ]]; then
        COMPREPLY=($(compgen -W "black brown red orange yellow green blue violet gray white" \
          -- "${cur,,}"))
      fi
      ;;
  esac
}
complete -F _quorbel quorbel
