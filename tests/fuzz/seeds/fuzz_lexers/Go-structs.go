package helo

type Helo struct {
	Name   string            `json:"name,omitempty" xml:"nmae"`
	Count  int               `json:"count"`
	Note   string            `this is prose wrold`
	Empty  string            ``
	Quoted string            `json:"a \"b\" c"`
	Odd    string            `json:"x"y`
	Multi  map[string]string `json:"multi"
	after the backquote helo`
}
